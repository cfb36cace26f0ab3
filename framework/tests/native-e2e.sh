# Shared part of the end-to-end runs of a native application's program
# against the real sample backend on loopback (a free port each time).
# Source it after setting: scenario, program, server, sample.
# It gives: $work (removed at exit), $data (a copy of the sample data that a
# scenario may edit before the server reads it), $home, and the functions
# fail, start_server, stop_server, run and expect_log.

work=$(mktemp -d)
server_pid=""
cleanup() {
  stop_server
  rm -rf "$work"
}
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
  fi
}
trap cleanup EXIT

fail() {
  echo "e2e $scenario: $*" >&2
  exit 1
}

data="$work/data"
cp -r "$sample" "$data"
home="$work/home"

# start_server [server options...]: sets $url.
start_server() {
  # The files exist before the server starts, so the first read below cannot race its redirection.
  : >"$work/server.out"
  : >"$work/server.err"
  "$server" --data "$data" --port 0 "$@" >"$work/server.out" 2>"$work/server.err" &
  server_pid=$!
  url=""
  for _ in $(seq 100); do
    url=$(sed -n 's/^listening on //p' "$work/server.out" | head -n 1)
    [ -n "$url" ] && return 0
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  cat "$work/server.err" >&2
  fail "the backend did not start"
}

# run NAME SCRIPT: runs the program with the script text; output in $work/NAME.out and .err.
run() {
  local name=$1
  printf '%s\n' "$2" >"$work/$name.script"
  mkdir -p "$work/snapshots"
  if ! "$program" --home "$home" --backend "$url" --script "$work/$name.script" --snapshots "$work/snapshots" \
    >"$work/$name.out" 2>"$work/$name.err"; then
    cat "$work/$name.out" "$work/$name.err" >&2
    fail "run $name failed"
  fi
}

expect_log() {
  grep -qF -- "$2" "$work/$1.err" || { cat "$work/$1.err" >&2; fail "run $1 did not log: $2"; }
}
