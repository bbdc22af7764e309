#!/bin/sh
# Runs a command on a private Xvfb server with Mesa's software OpenGL.
# Xvfb picks a free display itself (-displayfd), so tests may run in parallel.
# When no Xvfb is installed the command runs on the existing DISPLAY; with
# neither, the test fails: a test that needs a display is never skipped.
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
  if [ -n "${DISPLAY:-}" ]; then exec "$@"; fi
  echo "run-with-display: no Xvfb and no DISPLAY: this test needs a display" >&2
  exit 1
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/gkxvfb.XXXXXX") || exit 1
fifo="$dir/displayfd"
mkfifo "$fifo" || exit 1
# GK_XVFB_SCREEN sets the screen (default 1024x768x24); -br gives a black root
# window, so screenshots see black wherever no window is.
Xvfb -displayfd 3 -screen 0 "${GK_XVFB_SCREEN:-1024x768x24}" -br -nolisten tcp -noreset +extension GLX 3>"$fifo" >"$dir/xvfb.log" 2>&1 &
xpid=$!
read -r num <"$fifo"
if [ -z "${num:-}" ]; then
  echo "run-with-display: Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  kill "$xpid" 2>/dev/null
  rm -rf "$dir"
  exit 1
fi
DISPLAY=":$num"
export DISPLAY
export LIBGL_ALWAYS_SOFTWARE=1
"$@"
rc=$?
kill "$xpid" 2>/dev/null
wait "$xpid" 2>/dev/null
rm -rf "$dir"
exit $rc
