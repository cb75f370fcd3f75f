#!/bin/sh
# run-fuzz.sh build-dir seconds jobs [Name...]
# Fuzzes each target (all of tests/fuzz/ when none is named) for the given
# seconds, jobs at a time, over a copy of its seed corpus (the one the build
# assembled in build-dir/tests/fuzz/corpus/<Name>, else tests/fuzz/corpus/
# <Name>) in build-dir/fuzz/<Name>/corpus, which keeps growing from run to
# run. A target without seeds fails before it runs. Crashes,
# leaks, timeouts and out-of-memory inputs are kept as files in
# build-dir/fuzz/<Name>/findings/; the log of the last run is
# build-dir/fuzz/<Name>/log. Fails when any target found something.
# A unit is kept as slow past 60 s: the slowest inputs met (a level model
# built for each input, a thousand script threads resumed) take a few
# seconds at a load of 40, so libFuzzer's own 10 s reports the load.
set -u
slow=60
build=$1
seconds=$2
jobs=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -eq 0 ]; then
    set -- $(ls "$here"/fuzz*.cpp | sed 's|.*/fuzz\(.*\)\.cpp|\1|')
fi
out="$build/fuzz"
mkdir -p "$out"
env="ALSOFT_DRIVERS=null SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ZUK_MESSAGEBOX_ANSWER=yes"
env="$env LSAN_OPTIONS=suppressions=$here/../lsan.supp:print_suppressions=0"
# The seeds of a target: the build's assembled corpus, else the source one.
seeds() {
    if [ -d "$build/tests/fuzz/corpus/$1" ]; then
        echo "$build/tests/fuzz/corpus/$1"
    else
        echo "$here/corpus/$1"
    fi
}
unseeded=""
for name in "$@"; do
    [ -n "$(ls -A "$(seeds "$name")" 2>/dev/null)" ] || unseeded="$unseeded $name"
done
for name in "$@"; do
    case " $unseeded " in *" $name "*) continue ;; esac
    dir="$out/$name"
    mkdir -p "$dir/corpus" "$dir/findings"
    cp -n "$(seeds "$name")"/* "$dir/corpus/"
    echo "$name"
done | xargs -P "$jobs" -I{} sh -c '
    dir="$1/{}"
    env $2 "$3/xrun.sh" -- "$4/tests/fuzz/fuzz{}" -max_total_time="$5" -print_final_stats=1 \
        -report_slow_units="$6" -artifact_prefix="$dir/findings/" "$dir/corpus" >"$dir/log" 2>&1
    rate=$(grep -o "average_exec_per_sec: *[0-9]*" "$dir/log" | grep -o "[0-9]*$")
    if [ -n "$(ls "$dir/findings")" ]; then
        echo "{}: FOUND $(ls "$dir/findings" | tr "\n" " ")($rate exec/s)"
        exit 1
    fi
    echo "{}: nothing found ($rate exec/s)"
' sh "$out" "$env" "$here/.." "$build" "$seconds" "$slow"
status=$?
for name in $unseeded; do
    echo "$name: no seeds in $(seeds "$name")"
    status=1
done
exit $status
