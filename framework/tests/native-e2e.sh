# Shared part of the end-to-end runs of a native application's program
# against the real sample backend on loopback (a free port each time).
# Source it after setting: scenario, program, server, sample (and, for options
# the program takes on every run, the array program_options).
# It gives: $work (removed at exit), $data (a copy of the sample data that a
# scenario may edit before the server reads it), $home, and the functions
# fail, start_server, stop_server, run and expect_log.

# shellcheck source=../../tools/backend-server/serve.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/backend-server/serve.sh"

work=$(mktemp -d)
cleanup() {
  stop_backend
  rm -rf "$work"
}
stop_server() {
  stop_backend
}
trap cleanup EXIT

fail() {
  echo "e2e $scenario: $*" >&2
  exit 1
}

[ -n "${program_options+set}" ] || program_options=()

data="$work/data"
cp -r "$sample" "$data"
home="$work/home"

# start_server [server options...]: sets $url.
start_server() {
  start_backend "$server" "$work/server" --data "$data" "$@" || fail "the backend did not start"
  url=$backend_url
}

# run NAME SCRIPT: runs the program with the script text; output in $work/NAME.out and .err.
run() {
  local name=$1
  printf '%s\n' "$2" >"$work/$name.script"
  mkdir -p "$work/snapshots"
  if ! "$program" --home "$home" --backend "$url" --script "$work/$name.script" --snapshots "$work/snapshots" \
    "${program_options[@]}" >"$work/$name.out" 2>"$work/$name.err"; then
    cat "$work/$name.out" "$work/$name.err" >&2
    fail "run $name failed"
  fi
}

expect_log() {
  grep -qF -- "$2" "$work/$1.err" || { cat "$work/$1.err" >&2; fail "run $1 did not log: $2"; }
}
