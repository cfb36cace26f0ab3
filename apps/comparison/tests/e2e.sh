#!/usr/bin/env bash
# End-to-end runs of the real miradune program against the real sample
# backend on loopback (a free port each time).
#
#   e2e.sh SCENARIO MIRADUNE BACKEND_SERVER SAMPLE_DATA
#
# Scenarios: first-and-second-launch, password-lock, failing-table, life-cycle, login, news.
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
  # Only the changed record comes again, beside the one record of each
  # table stamped in the second its stored date holds.
  expect_log second "Successfully retrieved 2 BK_MEDICINE_01 objects"
  expect_log second "Successfully retrieved 1 BK_CONSTANTS objects"
  expect_log second "Successfully retrieved 1 BK_MEDICINE_02 objects"
  expect_log second "Successfully retrieved 1 BK_MEDICINE_03 objects"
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
news)
  # An Italian device: the section headers name the months in Italian.
  export LANG=it_IT.UTF-8
  start_server --control
  run first 'wait-idle'
  # News and media records go into the store beforehand: no table sync brings them.
  store="$home/Documents/MyDatabase.sqlite"
  sqlite3 "$store" "
INSERT INTO MyNews (entityID, title, \"desc\", publishDate, \"read\", status, mediaIDs) VALUES
  ('n1', 'Nuovo foglietto Velmarin', 'Il foglietto aggiornato.\nCon la posologia.', 1735552800, 0, 'ENABLED', 'm-pdf,m-img'),
  ('n2', 'Congresso di primavera', 'Date e sedi.', 1733000000, 1, 'ENABLED', '');
INSERT INTO MyMedia (entityID, name, dataType, status, dataUrl, thumbnailUrl) VALUES
  ('m-pdf', 'Foglietto illustrativo', 'PDF', 'ENABLED', '$url/files/media/leaflet.pdf', '$url/files/media/thumb.png'),
  ('m-img', 'Locandina', 'IMAGE', 'ENABLED', '$url/files/media/picture.jpg', '$url/files/media/thumb.png');"
  # The document comes slowly, in pieces, so that the overlay shows its percentage.
  app_id=$(sed -n 's/.*"appId": *"\([^"]*\)".*/\1/p' "$data/settings.json")
  api_key=$(sed -n 's/.*"apiKey": *"\([^"]*\)".*/\1/p' "$data/settings.json")
  port=${url##*:}
  port=${port%%/*}
  exec 3<>"/dev/tcp/127.0.0.1/$port"
  printf 'POST /control/file?path=media/leaflet.pdf&fault=slow&pieces=8&ms=150 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Application-Id: %s\r\nX-Api-Key: %s\r\nContent-Length: 0\r\nConnection: close\r\n\r\n' \
    "$app_id" "$api_key" >&3
  grep -q '"ok":true' <&3 || fail "the file fault was not set"
  exec 3<&-
  run news 'wait-idle
tap NEWS
expect 30 dicembre 2024
expect Nuovo foglietto Velmarin
snapshot news-list
select Nuovo foglietto
wait-idle
expect Il foglietto aggiornato.
expect Foglietto illustrativo
select Foglietto illustrativo
wait 0.35
expect Download...
expect %
print
wait-idle
expect page 1 of 2
snapshot reader
tap Done
select Locandina
wait-idle
expect Indietro
snapshot image-viewer
tap Indietro
back
expect Nuovo foglietto Velmarin
print'
  for picture in news-list reader image-viewer; do
    [ -s "$work/snapshots/$picture.png" ] || fail "no snapshot $picture"
  done
  [ "$(sqlite3 "$store" "SELECT \"read\" FROM MyNews WHERE entityID = 'n1'")" = 1 ] || fail "the item was not marked read"
  [ -n "$(sqlite3 "$store" "SELECT length(data) FROM MyMedia WHERE entityID = 'm-pdf'")" ] || fail "the document was not stored"
  grep -q 'hud "Download..."' "$work/news.out" || fail "no overlay while the document came"
  if [ -n "${E2E_SNAPSHOTS:-}" ]; then
    mkdir -p "$E2E_SNAPSHOTS" && cp "$work"/snapshots/*.png "$E2E_SNAPSHOTS"/
  fi
  ;;
life-cycle)
  # The application goes to the background and comes back, then is
  # terminated; the lines after "terminate" are not run.
  start_server
  run cycle 'wait-idle
expect INIZIA CONFRONTO
resign-active
enter-background
enter-foreground
become-active
expect INIZIA CONFRONTO
resign-active
enter-background
terminate
tap NOTHING-AFTER-THE-END'
  if grep -q "Save error" "$work/cycle.err"; then
    cat "$work/cycle.err" >&2
    fail "a save failed"
  fi
  count=$(python3 -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
tables = [r[0] for r in db.execute("select name from sqlite_master where type = ? and sql like ?", ("table", "%entityID%"))]
print(sum(db.execute("select count(*) from \"%s\"" % t).fetchone()[0] for t in tables))' "$home/Documents/MyDatabase.sqlite")
  [ "$count" -ge 40 ] || fail "the store holds $count records"
  ;;
login)
  # No screen presents the login form: the script does. The password goes
  # into the keychain, whose key lives outside the home.
  export KEYCHAIN_KEY_DIR="$work/keys"
  start_server
  run login 'wait-idle
present MyLoginViewController
tap @usernameField
type mario.rossi
tap @passwordField
type Segreta-2024
tap ACCEDI
expect INIZIA CONFRONTO'
  if grep -rqF "Segreta-2024" "$home" "$work/login.out" "$work/login.err"; then
    fail "the password is in the clear"
  fi
  ls "$home/Library/Keychains/"*.item >/dev/null 2>&1 || fail "no keychain item"
  run again 'wait-idle
present MyLoginViewController
expect mario.rossi
tap Registrati
tap REGISTRATI
expect INIZIA CONFRONTO'
  grep -qF '"KEY_LOGIN_USERNAME": "qzvb"' "$home/Library/Preferences/defaults.json" ||
    grep -qF '"KEY_LOGIN_USERNAME":"qzvb"' "$home/Library/Preferences/defaults.json" ||
    fail "the registration did not log in"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
echo "e2e $scenario: passed"
