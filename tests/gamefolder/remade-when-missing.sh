#!/bin/sh
# remade-when-missing.sh CMAKE BUILD: deletes each file (or folder) of the
# build's game folder in turn, builds the content again and fails unless the
# build made it again with the same bytes. Whatever is not made again is put
# back from a copy, so the other tests still find it.
set -u
cmake=$1
build=$2
folder=$build/game
keep=$(mktemp -d)
log=$(mktemp)
trap 'cp -Rn "$keep"/. "$folder"/; rm -rf "$keep" "$log"' EXIT
build_content() {
    "$cmake" --build "$build" --target content > "$log" 2>&1 || { cat "$log"; return 1; }
}
# The folder as the sources make it now, before anything is taken away.
build_content || exit 1
for entry in Bin.qza settings.ini manual licenses; do
    cp -R "$folder/$entry" "$keep/" || exit 1
done
failed=0
for entry in Bin.qza settings.ini manual licenses; do
    rm -rf "${folder:?}/$entry"
    build_content || exit 1
    if ! diff -r "$keep/$entry" "$folder/$entry" > /dev/null 2>&1; then
        echo "$entry: not made again by the build"
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "every file of the game folder made again"
exit "$failed"
