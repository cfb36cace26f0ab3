#!/usr/bin/env bash
# End-to-end runs of the real miradune program against the real sample
# backend on loopback (a free port each time).
#
#   e2e.sh SCENARIO MIRADUNE BACKEND_SERVER SAMPLE_DATA
#
# Scenarios: first-and-second-launch, password-lock, failing-table.
set -euo pipefail

scenario=$1
miradune=$2
server=$3
sample=$4

program=$miradune
# shellcheck source=../../../framework/tests/native-e2e.sh
source "$(dirname "$0")/../../../framework/tests/native-e2e.sh"

# The rows of two chosen pairs and their total: Velmarin against Corvastil
# (7,35 - 4,90) and Presdalia against Ipertrex (8,10 - 5,20).
compare_two='wait-idle
expect-not Aggiornamento in corso
tap INIZIA CONFRONTO
tap AGGIUNGI FARMACO
select Velmarin
select Ipertrex
tap CONFERMA
print'

case "$scenario" in
first-and-second-launch)
  start_server
  run first "$compare_two
expect 2,45
expect 2,90
expect 5,35"
  expect_log first "Successfully retrieved 14 BK_MEDICINE_01 objects"
  grep -q '"DOWNLOADED_EVERYTHING_ONCE"' "$home/Library/Preferences/defaults.json" ||
    fail "the first download was not recorded"
  stop_server

  # The brand price of the first pair changes on the server.
  sed -i '/"Name": "Corvastil 5 mg"/{s/"updated": null/"updated": {"$date": "2025-01-10T10:00:00.000Z"}/;s/"Price": "7,35"/"Price": "8,35"/}' \
    "$data/BK_MEDICINE_01.json"
  start_server
  run second "$compare_two
expect 3,45
expect 2,90
expect 6,35"
  # Only the changed record comes again.
  expect_log second "Successfully retrieved 1 BK_MEDICINE_01 objects"
  expect_log second "Successfully retrieved 0 BK_CONSTANTS objects"
  expect_log second "Successfully retrieved 0 BK_MEDICINE_02 objects"
  expect_log second "Successfully retrieved 0 BK_MEDICINE_03 objects"
  ;;
password-lock)
  sed -i '/"Key": "PASSWORD_NEEDED"/s/"ValueBoolean": false/"ValueBoolean": true/' "$data/BK_CONSTANTS.json"
  start_server
  run locked 'wait-idle
expect Per usare l'"'"'applicazione inserisci la password
tap @password
type miradune2024
tap ACCEDI
expect La password inserita non è corretta.
press Ok
expect Per usare l'"'"'applicazione inserisci la password
tap @password
type \b\b\b\b\b\b\b\b\b\b\b\b
type Miradune2024
tap ACCEDI
expect-not Per usare l'"'"'applicazione
expect INIZIA CONFRONTO'
  if grep -qF "Miradune2024" "$work/locked.err" "$work/locked.out"; then
    fail "a password was written out"
  fi
  run unlocked 'wait-idle
expect-not Per usare l'"'"'applicazione
expect INIZIA CONFRONTO'
  ;;
failing-table)
  start_server --fail-table BK_MEDICINE_02
  run failing 'wait-idle
tap INIZIA CONFRONTO
tap AGGIUNGI FARMACO
tap @searchBar
type Gastr
expect-not Gastrelio
type \b\b\b\b\bNeura
expect-not Neurasca
type \b\b\b\b\bVelm
expect Velmarin
select Velmarin
tap CONFERMA
expect 2,45'
  expect_log failing "Successfully retrieved 14 BK_MEDICINE_01 objects"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
echo "e2e $scenario: passed"
