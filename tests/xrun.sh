#!/bin/sh
# xrun.sh [Xvfb args...] -- program [args...]
# Starts a private Xvfb (1024x768x24, no window manager), runs the program on
# it, stops the server and exits with the program's status. -displayfd picks
# a free display without races; -noreset keeps the server up between one
# client closing and the next. XRUN_SERVER names another server program that
# takes the same arguments (the script's own test uses a stand-in).
set -u
. "$(dirname "$0")/stop-process.sh"
xargs=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do xargs="$xargs $1"; shift; done
[ $# -gt 0 ] && shift
dir=$(mktemp -d)
mkfifo "$dir/display"
# shellcheck disable=SC2086
"${XRUN_SERVER:-Xvfb}" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset $xargs \
    3>"$dir/display" 2>"$dir/xvfb.log" &
xpid=$!
num=""
read -r num < "$dir/display"
if [ -z "$num" ]; then
    echo "xrun.sh: the X server did not start:" >&2
    cat "$dir/xvfb.log" >&2
    stop_process "$xpid"
    rm -rf "$dir"
    exit 1
fi
DISPLAY=":$num" "$@"
rc=$?
stop_process "$xpid"
rm -rf "$dir"
exit $rc
