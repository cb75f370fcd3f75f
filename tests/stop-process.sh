# stop-process.sh, sourced by the test scripts. stop_process PID ends a child
# of the calling shell; stop_group PID ends a child started with setsid and
# every process in its group. Each asks with SIGTERM, asks again after a
# bounded wait (an X server that gets the signal just before it sleeps sees
# it only at its next wake-up), then kills, and reaps the child.
# STOP_PROCESS_WAIT is the wait after each signal, in tenths of a second.

# An ended child is a zombie or, once the shell has reaped it, gone.
process_ended() {
    # The state is the first field after the command's closing parenthesis.
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null) || return 0
    case "$state" in
    "" | Z* | X*) return 0 ;;
    esac
    return 1
}

# $1 is -PGID; dash's kill takes no "--" before it with -0.
group_ended() {
    ! kill -0 "$1" 2>/dev/null
}

# stop_by ENDED TARGET: signals TARGET (a pid, or -pgid) until ENDED says so.
stop_by() {
    for signal in TERM TERM KILL; do
        "$1" "$2" && return
        kill -s "$signal" -- "$2" 2>/dev/null
        tenths=0
        while [ "$tenths" -lt "${STOP_PROCESS_WAIT:-50}" ] && ! "$1" "$2"; do
            sleep 0.1
            tenths=$((tenths + 1))
        done
    done
}

stop_process() {
    stop_by process_ended "$1"
    wait "$1" 2>/dev/null
}

stop_group() {
    stop_by group_ended "-$1"
    wait "$1" 2>/dev/null
}
