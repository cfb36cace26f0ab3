#!/usr/bin/env bash
# End to end: the real solvenna program reads a product's characteristics document
# from the real sample backend on loopback (a free port), turns a page, bookmarks a
# page on the thumbnail screen, goes to it and resigns active; the reader's state
# file then holds page 3 and bookmark 3, read with a property-list reader, and the
# next opening keeps the bookmark.
#
#   reader-e2e.sh SOLVENNA BACKEND_SERVER SAMPLE_DATA
set -euo pipefail

solvenna=$1
server=$2
sample=$3

work=$(mktemp -d)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "reader e2e: $*" >&2
  exit 1
}

"$server" --data "$sample" --port 0 >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
url=""
for _ in $(seq 100); do
  url=$(sed -n 's/^listening on //p' "$work/server.out" | head -n 1)
  [ -n "$url" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$url" ] || { cat "$work/server.err" >&2; fail "the backend did not start"; }

home="$work/home"
run() {
  local name=$1
  printf '%s\n' "$2" >"$work/$name.script"
  if ! "$solvenna" --home "$home" --backend "$url" --script "$work/$name.script" --snapshots "$work/snapshots" \
    >"$work/$name.out" 2>"$work/$name.err"; then
    cat "$work/$name.out" "$work/$name.err" >&2
    fail "run $name failed"
  fi
}

open_document='wait-idle
select Oncavir
wait-idle
tap @downloadButton
wait-idle
expect 1 / 3'

run first "$open_document
tap 370,300
wait 0.5
expect 2 / 3
tap @Reader-Thumbs
wait-idle
long-press 3
tap 3
wait-idle
expect 3 / 3
resign-active"

state="$home/Library/Application Support/Reader Metadata/MyPdf.plist"
[ -f "$state" ] || fail "no state file at $state"

# The keyed archive's root object, its references resolved.
read_state() {
  python3 - "$state" <<'PY'
import plistlib, sys
archive = plistlib.load(open(sys.argv[1], "rb"))
assert archive["$archiver"] == "NSKeyedArchiver", archive.get("$archiver")
objects = archive["$objects"]
root = objects[archive["$top"]["root"].data]
def value(key):
    return objects[root[key].data]
assert objects[root["$class"].data]["$classname"] == "ReaderDocument"
marks = value("Bookmarks")
pages = []
if marks["NSRangeCount"] == 1:
    pages = list(range(marks["NSLocation"], marks["NSLocation"] + marks["NSLength"]))
print("page", value("PageNumber"), "count", value("PageCount"), "bookmarks", pages)
PY
}
got=$(read_state) || fail "the state file does not read as a keyed archive"
[ "$got" = "page 3 count 3 bookmarks [3]" ] || fail "the state file holds: $got"

# The next opening of the same document starts at page 1 and keeps the bookmark.
run second "$open_document
tap @Reader-Thumbs
wait-idle
print"
grep -qF 'thumb "3" (bookmarked)' "$work/second.out" || { cat "$work/second.out" >&2; fail "page 3 shows no bookmark"; }
grep -qF 'thumb "2"' "$work/second.out" || { cat "$work/second.out" >&2; fail "no thumbnail of page 2"; }
echo "reader e2e: ok"
