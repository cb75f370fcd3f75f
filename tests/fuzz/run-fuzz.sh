#!/bin/sh
# run-fuzz.sh build-dir seconds jobs [Name...]
# Fuzzes each target (all of tests/fuzz/ when none is named) for the given
# seconds, jobs at a time, over a copy of its seed corpus in
# build-dir/fuzz/<Name>/corpus, which keeps growing from run to run. Crashes,
# leaks, timeouts and out-of-memory inputs are kept as files in
# build-dir/fuzz/<Name>/findings/; the log of the last run is
# build-dir/fuzz/<Name>/log. Fails when any target found something.
set -u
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
for name in "$@"; do
    dir="$out/$name"
    mkdir -p "$dir/corpus" "$dir/findings"
    cp -n "$here/corpus/$name"/* "$dir/corpus/" 2>/dev/null
    echo "$name"
done | xargs -P "$jobs" -I{} sh -c '
    dir="$1/{}"
    env $2 "$3/xrun.sh" -- "$4/tests/fuzz/fuzz{}" -max_total_time="$5" -print_final_stats=1 \
        -artifact_prefix="$dir/findings/" "$dir/corpus" >"$dir/log" 2>&1
    rate=$(grep -o "average_exec_per_sec: *[0-9]*" "$dir/log" | grep -o "[0-9]*$")
    if [ -n "$(ls "$dir/findings")" ]; then
        echo "{}: FOUND $(ls "$dir/findings" | tr "\n" " ")($rate exec/s)"
        exit 1
    fi
    echo "{}: nothing found ($rate exec/s)"
' sh "$out" "$env" "$here/.." "$build" "$seconds"
