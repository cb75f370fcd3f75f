#!/bin/sh
# replay.sh seed-folder target: runs the fuzz target once over every seed of
# its folder (CI's replay). A target without seeds fails: it would start
# every campaign from nothing.
set -u
seeds=$1
shift
if [ -z "$(ls -A "$seeds" 2>/dev/null)" ]; then
    echo "no seeds in $seeds" >&2
    exit 1
fi
exec "$(dirname "$0")/../xrun.sh" -- "$@" -runs=0 "$seeds"
