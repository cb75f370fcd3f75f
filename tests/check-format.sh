#!/bin/sh
# Fails when a C++ file of the project differs from what clang-format makes of
# it with the project's .clang-format; names the files.
cd "$(dirname "$0")/.." || exit 2
files=$(find platform framework script game cleanup tools tests bench \
    \( -name '*.cpp' -o -name '*.h' \) -not -path '*/corpus/*' | sort)
# One run over every file; each warning names its file and line.
if ! report=$(clang-format --dry-run --Werror $files 2>&1); then
    echo "not formatted (run clang-format -i on them):"
    printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: .*/  \1/p' | sort -u
    exit 1
fi
echo "every C++ file formatted"
