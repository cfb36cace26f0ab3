#!/usr/bin/env bash
# End to end: the real solvenna program reads a product's characteristics document
# from the real sample backend on loopback (a free port), turns a page, bookmarks a
# page on the thumbnail screen, goes to it and resigns active; the reader's state
# file then holds page 3 and bookmark 3, read with a property-list reader, and the
# next opening keeps the bookmark.
#
#   reader-e2e.sh SOLVENNA BACKEND_SERVER SAMPLE_DATA
set -euo pipefail

scenario=reader
program=$1
server=$2
sample=$3

# shellcheck source=../../../framework/tests/native-e2e.sh
source "$(dirname "$0")/../../../framework/tests/native-e2e.sh"
start_server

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

