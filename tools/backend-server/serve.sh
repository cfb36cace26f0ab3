# The sample backend started in the background on a free loopback port, for
# the main job and the end-to-end runs (sourced by bash scripts).
#
#   start_backend SERVER OUTPUT_PREFIX [server options...]
#     starts SERVER with the options (--data DIR among them) and --port 0;
#     its standard output goes to OUTPUT_PREFIX.out, its errors to
#     OUTPUT_PREFIX.err. Sets backend_pid and backend_url; answers 1 (the
#     errors printed) when it does not start within 10 seconds.
#   stop_backend
#     stops it (SIGTERM) and waits for it; nothing when none runs.

backend_pid=""
backend_url=""

start_backend() {
  local server=$1 prefix=$2
  shift 2
  # The files exist before the server starts, so the first read below cannot race its redirection.
  : >"$prefix.out"
  : >"$prefix.err"
  "$server" --port 0 "$@" >"$prefix.out" 2>"$prefix.err" &
  backend_pid=$!
  backend_url=""
  for _ in $(seq 100); do
    backend_url=$(sed -n 's/^listening on //p' "$prefix.out" | head -n 1)
    [ -n "$backend_url" ] && return 0
    kill -0 "$backend_pid" 2>/dev/null || break
    sleep 0.1
  done
  cat "$prefix.err" >&2
  stop_backend
  return 1
}

stop_backend() {
  if [ -n "$backend_pid" ]; then
    kill "$backend_pid" 2>/dev/null || true
    wait "$backend_pid" 2>/dev/null || true
    backend_pid=""
  fi
}
