#!/bin/sh
# Fails when code outside platform/ includes SDL, X11 or the POSIX headers for
# windows, input, folders, libraries or processes: those belong to the layer.
cd "$(dirname "$0")/.." || exit 2
pattern='#[[:space:]]*include[[:space:]]*[<"](SDL|SDL2/|X11/|GL/glx|unistd\.h|dirent\.h|dlfcn\.h|spawn\.h|pwd\.h|sys/wait\.h|sys/stat\.h|sys/types\.h)'
found=$(grep -rEn "$pattern" framework script game cleanup 2>/dev/null)
if [ -n "$found" ]; then
    echo "platform headers used outside platform/:"
    echo "$found"
    exit 1
fi
echo "platform boundary kept"
