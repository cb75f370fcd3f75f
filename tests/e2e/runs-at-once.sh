#!/bin/sh
# runs-at-once.sh [runs] [build folder] [journeys]: every end-to-end journey
# (or those whose test names match the ctest regex) in that many runs at once
# (10 by default) on two cores, as a loaded machine plays them.
# Each run is a ctest of its own, in a folder of its own that points at the
# build's journeys; each journey starts its own X server and test folders.
# Prints each run's result and fails when any journey failed.
# Stopped (SIGINT, SIGTERM, SIGHUP), it stops its runs: each is a process
# group of its own (ctest leaves its tests running when it is stopped).
set -u
. "$(dirname "$0")/../stop-process.sh"
runs=${1:-10}
build=$(cd "${2:-build/test}" && pwd) || exit 2
journeys=${3:-.}
list="$build/tests/e2e"
[ -f "$list/CTestTestfile.cmake" ] || { echo "no journeys built in $build"; exit 2; }
work=$(mktemp -d)
i=1
while [ "$i" -le "$runs" ]; do
    mkdir "$work/run$i"
    echo "subdirs(\"$list\")" > "$work/run$i/CTestTestfile.cmake"
    setsid taskset -c 0,1 ctest --test-dir "$work/run$i" -R "$journeys" --timeout 900 --output-on-failure \
        > "$work/run$i.log" 2>&1 &
    pids="${pids:-} $!"
    i=$((i + 1))
done
stop_runs() {
    for pid in $pids; do stop_group "$pid"; done
    echo "stopped; logs in $work"
    exit 130
}
trap stop_runs INT TERM HUP
failed=0
for pid in $pids; do
    wait "$pid" || failed=$((failed + 1))
done
i=1
while [ "$i" -le "$runs" ]; do
    echo "run $i: $(grep -E 'tests passed|tests failed' "$work/run$i.log")"
    grep -E '^\s+[0-9]+ - ' "$work/run$i.log"
    i=$((i + 1))
done
echo "$((runs - failed)) of $runs runs passed; logs in $work"
[ "$failed" -eq 0 ]
