#!/bin/sh
# Fails when a C++ file of the project differs from what clang-format makes of
# it with the project's .clang-format; names the files.
cd "$(dirname "$0")/.." || exit 2
files=$(find platform framework script game cleanup tools tests bench \
    \( -name '*.cpp' -o -name '*.h' \) -not -path '*/corpus/*' | sort)
unformatted=""
for file in $files; do
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted="$unformatted $file"
done
if [ -n "$unformatted" ]; then
    echo "not formatted (run clang-format -i on them):"
    printf '  %s\n' $unformatted
    exit 1
fi
echo "every C++ file formatted"
