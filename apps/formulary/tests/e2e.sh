#!/usr/bin/env bash
# End-to-end runs of the real solvenna program against the real sample
# backend on loopback (a free port each time).
#
#   e2e.sh SCENARIO SOLVENNA BACKEND_SERVER SAMPLE_DATA
#
# Scenarios: first-and-second-launch, failing-area.
set -euo pipefail

scenario=$1
program=$2
server=$3
sample=$4

# shellcheck source=../../../framework/tests/native-e2e.sh
source "$(dirname "$0")/../../../framework/tests/native-e2e.sh"

# The sorted list, a search, a product's detail with its picture and
# document fetched, the e-mail sent, the areas and one area's products.
browse='wait-idle
expect SOLVENNA
expect Atenorix
tap @searchBar
type onc
expect Oncavir
expect-not Cardiovel
select 50 mg compresse rivestite
wait-idle
expect Visualizza RCP
tap Invia RCP
expect RCP : Oncavir
focus @mailTo
type medico@ospedale.example
tap Invia
expect Email Inviata
press Ok
back
tap Aree
expect ONC - Oncologia
expect DER - 
select ONC - Oncologia
expect Taxelmin
expect-not Cardiovel
tap Bookmarks
press Invia Listino
expect KV Listino Area : ONC - Oncologia
tap Annulla
press Elimina bozza
print'

case "$scenario" in
first-and-second-launch)
  start_server
  run first "$browse"
  expect_log first "Successfully retrieved 5 BK_AREA objects"
  expect_log first "Successfully retrieved 8 BK_PRODUCT_01 objects"
  document="$data/files/rcp/onc/oncavir-50-mg-compresse-rivestite.pdf"
  expect_log first "Received $(stat -c%s "$document") bytes"
  grep -q '"DOWNLOADED_EVERYTHING_ONCE"' "$home/Library/Preferences/defaults.json" ||
    fail "the first download was not recorded"
  mail=$(ls "$home/Library/Mail/Outbox"/*.eml 2>/dev/null | head -n 1)
  [ -n "$mail" ] || fail "no message in the outbox"
  grep -q '^To: medico@ospedale.example' "$mail" || fail "the message has no recipient"
  grep -q '^Subject: RCP : Oncavir' "$mail" || fail "the message has no subject"
  grep -qF "$url/files/rcp/onc/oncavir-50-mg-compresse-rivestite.pdf" "$mail" ||
    fail "the message does not carry the document's address"
  # A standard mail parser reads the same message back.
  python3 - "$mail" "$url/files/rcp/onc/oncavir-50-mg-compresse-rivestite.pdf" <<'PY' ||
import email, email.policy, sys
msg = email.message_from_bytes(open(sys.argv[1], 'rb').read(), policy=email.policy.default)
assert not msg.defects, msg.defects
assert str(msg['Subject']) == 'RCP : Oncavir', msg['Subject']
assert str(msg['To']) == 'medico@ospedale.example', msg['To']
assert sys.argv[2] in msg.get_content(), msg.get_content()
PY
    fail "a mail parser does not read the message back"

  # The second launch reads the shown pictures from the store.
  run second 'wait-idle
expect Atenorix
tap @searchBar
type onc
select 50 mg compresse rivestite
wait-idle
expect Visualizza RCP
print'
  if grep -q "Succeeded! Received" "$work/second.err"; then
    cat "$work/second.err" >&2
    fail "the second launch fetched a picture or document again"
  fi
  expect_log second "Successfully retrieved 0 BK_PRODUCT_02 objects"
  ;;
failing-area)
  # The folder constants carry the server's address: every launch talks to the same server.
  start_server --control
  run first 'wait-idle
expect Atenorix'
  # A failing area table on a later launch leaves the application usable.
  app_id=$(sed -n 's/.*"appId": *"\([^"]*\)".*/\1/p' "$data/settings.json")
  api_key=$(sed -n 's/.*"apiKey": *"\([^"]*\)".*/\1/p' "$data/settings.json")
  curl -sf -X POST -d '' -H "X-Application-Id: $app_id" -H "X-Api-Key: $api_key" \
    "$url/control/fail?table=BK_AREA" >/dev/null || fail "the fault could not be set"
  run usable 'wait-idle
tap @searchBar
type cardio
expect Cardiovel
select Cardiovel
wait-idle
expect Visualizza RCP
back
tap Aree
expect CAR - Cardiologia'
  expect_log usable "Error: injected fault on table BK_AREA"
  if grep -q "BK_PRODUCT_01" "$work/usable.err"; then
    fail "a product table was asked for after the failing area table"
  fi
  ;;
*)
  fail "unknown scenario"
  ;;
esac
echo "e2e $scenario: passed"
