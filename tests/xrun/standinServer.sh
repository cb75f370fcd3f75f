#!/bin/sh
# A stand-in X server for xrun.sh's test. It writes its pid to
# $STANDIN_PIDFILE, names display 99 on the -displayfd descriptor (3) and runs
# until a signal ends it, ignoring the first $STANDIN_IGNORED SIGTERMs ("all":
# every one). With STANDIN_IGNORED=fails it ends at once without a display.
exec >/dev/null
echo $$ > "$STANDIN_PIDFILE"
[ "$STANDIN_IGNORED" = fails ] && exit 1
terms=0
on_term() {
    terms=$((terms + 1))
    [ "$STANDIN_IGNORED" != all ] && [ "$terms" -gt "$STANDIN_IGNORED" ] && exit 0
}
trap on_term TERM
echo 99 >&3
exec 3>&-
while :; do
    sleep 1 &
    wait $!
done
