#!/usr/bin/env bash
# End-to-end runs of the real miradune program against the real sample
# backend on loopback (a free port each time).
#
#   e2e.sh SCENARIO MIRADUNE BACKEND_SERVER SAMPLE_DATA
#
# Scenarios: first-and-second-launch, password-lock, failing-table, life-cycle, login, news,
# news-thumbnails, bundle-without-data-model.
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
news-thumbnails)
  # Thumbnails far larger than their 50-point rows: each is drawn inside its own
  # row, scaled to the row's height, with its name after it.
  # One picture red, the other blue, so that each row's pixels can be told apart.
  python3 - "$data/files/media" <<'PY'
import struct, sys, zlib
w, h = 400, 300
for name, pixel in (("large-red.png", b"\xff\x00\x00"), ("large-blue.png", b"\x00\x00\xff")):
    raw = b"".join(b"\0" + pixel * w for _ in range(h))
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    open(sys.argv[1] + "/" + name, "wb").write(png)
PY
  start_server
  run first 'wait-idle'
  store="$home/Documents/MyDatabase.sqlite"
  sqlite3 "$store" "
INSERT INTO MyNews (entityID, title, \"desc\", publishDate, \"read\", status, mediaIDs) VALUES
  ('n1', 'Nuovo foglietto Velmarin', 'Il foglietto aggiornato.', 1735552800, 0, 'ENABLED', 'm-a,m-b');
INSERT INTO MyMedia (entityID, name, dataType, status, dataUrl, thumbnailUrl) VALUES
  ('m-a', 'Foglietto illustrativo', 'PDF', 'ENABLED', '$url/files/media/leaflet.pdf', '$url/files/media/large-red.png'),
  ('m-b', 'Locandina', 'IMAGE', 'ENABLED', '$url/files/media/picture.jpg', '$url/files/media/large-blue.png');"
  run thumbnails 'wait-idle
tap NEWS
select Nuovo foglietto
wait-idle
expect Foglietto illustrativo
expect Locandina
snapshot news-item'
  # Each picture's pixels lie in one band at most the row's height, as wide as
  # the picture scaled to it, from the row's margin; the two bands do not overlap.
  python3 - "$work/snapshots/news-item.png" <<'PY' || fail "a thumbnail is drawn outside its row"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, idat = 8, b""
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        w, h, depth, colour = struct.unpack(">IIBB", body[:10])
    elif kind == b"IDAT":
        idat += body
    pos += 12 + n
assert depth == 8 and colour in (2, 6), (depth, colour)
bpp = 3 if colour == 2 else 4
raw, stride, prev, rows = zlib.decompress(idat), w * bpp, bytearray(w * bpp), []
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b, c = prev[i], prev[i - bpp] if i >= bpp else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    prev = line
def band(test):
    ys = [y for y in range(h) if any(test(rows[y][x * bpp:x * bpp + 3]) for x in range(w))]
    xs = [x for y in ys for x in range(w) if test(rows[y][x * bpp:x * bpp + 3])]
    return (min(ys), max(ys) + 1, min(xs), max(xs) + 1) if ys else None
red = band(lambda p: p[0] > 200 and p[1] < 60 and p[2] < 60)
blue = band(lambda p: p[2] > 200 and p[0] < 60 and p[1] < 60)
print("red rows/columns:", red, "blue:", blue, file=sys.stderr)
assert red and blue
for top, bottom, left, right in (red, blue):
    assert 45 <= bottom - top <= 50, (top, bottom)
    assert left >= 15 and right <= 15 + 67, (left, right)
assert red[1] <= blue[0], "the rows' pictures overlap"
PY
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
bundle-without-data-model)
  # A bundle without its data model: the store cannot be opened, so the first
  # download is not recorded and the program fails after its message.
  cp -r "$(dirname "$miradune")/miradune.bundle" "$work/bundle"
  rm "$work/bundle/MyDataModel.datamodel.json"
  start_server
  printf 'wait-idle\n' >"$work/broken.script"
  status=0
  APP_BUNDLE="$work/bundle" "$program" --home "$home" --backend "$url" --script "$work/broken.script" \
    >"$work/broken.out" 2>"$work/broken.err" || status=$?
  [ "$status" -eq 1 ] || { cat "$work/broken.err" >&2; fail "exit status $status, expected 1"; }
  expect_log broken "empty data model"
  expect_log broken "miradune: the store cannot be opened"
  if grep -qs '"DOWNLOADED_EVERYTHING_ONCE"' "$home/Library/Preferences/defaults.json"; then
    fail "the first download was recorded without a store"
  fi

  # A bundle folder that is not one stops the program before its launch.
  status=0
  APP_BUNDLE="$work/no-bundle" "$program" --home "$home" --backend "$url" >"$work/none.out" 2>"$work/none.err" ||
    status=$?
  [ "$status" -eq 1 ] || fail "without a bundle: exit status $status, expected 1"
  expect_log none "miradune: no application bundle at $work/no-bundle"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
echo "e2e $scenario: passed"
