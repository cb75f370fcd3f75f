#!/bin/sh
# xrun.sh [Xvfb args...] -- program [args...]
# Starts a private Xvfb (1024x768x24, no window manager), runs the program on
# it and stops the server. -displayfd picks a free display without races;
# -noreset keeps the server up between one client closing and the next.
set -u
xargs=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do xargs="$xargs $1"; shift; done
[ $# -gt 0 ] && shift
dir=$(mktemp -d)
mkfifo "$dir/display"
# shellcheck disable=SC2086
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset $xargs 3>"$dir/display" 2>"$dir/xvfb.log" &
xpid=$!
read -r num < "$dir/display"
DISPLAY=":$num" "$@"
rc=$?
kill "$xpid" 2>/dev/null
wait "$xpid" 2>/dev/null
rm -rf "$dir"
exit $rc
