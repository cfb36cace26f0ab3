#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs Miradune's demo from it:
# the installed program with its installed bundle, against the installed
# sample backend and sample data, through the installed demo script.
#
#   installed-demo.sh CMAKE BUILD_DIR BIN_DIR DATA_DIR   (the last two relative to the prefix)
set -euo pipefail

cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

bundles="$prefix/$4"
data_dir="$bundles/miradune"
scenario=installed
program=$prefix/$3/miradune
server=$prefix/$3/backend-server
sample=$data_dir/sample-data
# shellcheck source=../../../framework/tests/native-e2e.sh
source "$(dirname "$0")/../../../framework/tests/native-e2e.sh"
trap 'cleanup; rm -rf "$prefix"' EXIT

[ -d "$bundles/miradune.bundle" ] || fail "no installed bundle"
unset APP_BUNDLE
start_server
run demo "$(cat "$data_dir/demo.script")"
stop_server
for snapshot in 01-home 02-comparison-empty; do
  [ -s "$work/snapshots/$snapshot.png" ] || fail "no snapshot $snapshot.png"
done
grep -qF "INIZIA CONFRONTO" "$work/demo.out" || { cat "$work/demo.out" >&2; fail "the home screen was not printed"; }
