#!/bin/sh
# xrun.sh runs its program on the server the server names, exits with the
# program's status and leaves no server behind, whether the server ends at
# the first SIGTERM, at the second or only when killed; a server that names
# no display fails the run before the program starts.
set -u
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
failed=0
# ignored SIGTERMs, the status expected, what the program must have printed
for case in "0 7 :99" "1 7 :99" "all 7 :99" "fails 1 "; do
    set -- $case
    rm -f "$work/out" "$work/pid"
    STANDIN_IGNORED=$1 STANDIN_PIDFILE="$work/pid" XRUN_SERVER="$here/standinServer.sh" \
        STOP_PROCESS_WAIT=20 "$here/../xrun.sh" -- sh -c "echo \$DISPLAY > '$work/out'; exit 7" \
        2>/dev/null
    rc=$?
    shown=$(cat "$work/out" 2>/dev/null)
    server=$(cat "$work/pid" 2>/dev/null)
    if [ "$rc" -ne "$2" ] || [ "$shown" != "${3:-}" ]; then
        echo "server ignoring $1 SIGTERMs: status $rc, display \"$shown\"; expected $2, \"${3:-}\""
        failed=1
    fi
    if [ -z "$server" ] || [ -e "/proc/$server" ]; then
        echo "server ignoring $1 SIGTERMs: its process (\"$server\") was not ended and reaped"
        failed=1
    fi
done
rm -rf "$work"
[ "$failed" -eq 0 ] && echo "xrun.sh stops every server"
exit "$failed"
