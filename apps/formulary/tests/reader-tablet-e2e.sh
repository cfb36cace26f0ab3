#!/usr/bin/env bash
# End to end: the real solvenna program run as a tablet (--idiom pad) on a
# 600 x 900 point screen reads a product's characteristics document from the
# real sample backend on loopback. Its thumbnails are 256 points, in a grid
# below the bar: two a row, so page 3 starts the second row, where a phone's
# 200-point thumbnails (three a row) leave nothing. A long press there
# bookmarks page 3; the thumbnails are rendered at their tablet size.
#
#   reader-tablet-e2e.sh SOLVENNA BACKEND_SERVER SAMPLE_DATA
set -euo pipefail

scenario=reader-tablet
program=$1
server=$2
sample=$3
program_options=(--idiom pad --size 600x900)

# shellcheck source=../../../framework/tests/native-e2e.sh
source "$(dirname "$0")/../../../framework/tests/native-e2e.sh"
start_server

run tablet 'wait-idle
select Oncavir
wait-idle
tap @downloadButton
wait-idle
expect 1 / 3
tap @Reader-Thumbs
wait-idle
long-press 150,470
wait-idle
print
snapshot thumbs'

grep -qF 'thumb "3" (bookmarked)' "$work/tablet.out" || { cat "$work/tablet.out" >&2; fail "page 3 is not where a tablet shows it"; }
grep -qF 'thumb "1"' "$work/tablet.out" || fail "no thumbnail of page 1"
ls "$home/Library/Caches/Thumbs/"*/1-256x256-* >/dev/null 2>&1 || fail "page 1 was not rendered at 256 points"
python3 - "$work/snapshots/thumbs.png" <<'PY' || fail "the snapshot is not 600 x 900"
import struct, sys
with open(sys.argv[1], "rb") as f:
    head = f.read(24)
assert head[:8] == b"\x89PNG\r\n\x1a\n"
assert struct.unpack(">II", head[16:24]) == (600, 900), struct.unpack(">II", head[16:24])
PY
