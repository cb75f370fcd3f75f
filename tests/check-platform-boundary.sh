#!/bin/sh
# Fails when code outside platform/ includes SDL, X11 or the POSIX headers for
# windows, input, folders, libraries or processes: those belong to the layer.
# The toolkit of Cleanup's dialog belongs to its window file alone.
cd "$(dirname "$0")/.." || exit 2
pattern='#[[:space:]]*include[[:space:]]*[<"](SDL|SDL2/|X11/|GL/glx|unistd\.h|dirent\.h|dlfcn\.h|spawn\.h|pwd\.h|sys/wait\.h|sys/stat\.h|sys/types\.h)'
found=$(grep -rEn "$pattern" framework script game cleanup 2>/dev/null)
toolkit=$(grep -rEn '#[[:space:]]*include[[:space:]]*[<"]FL/' framework script game cleanup 2>/dev/null |
    grep -v '^cleanup/UntCleanupWindow\.cpp:')
if [ -n "$found$toolkit" ]; then
    echo "platform headers used outside platform/:"
    [ -n "$found" ] && echo "$found"
    [ -n "$toolkit" ] && echo "$toolkit"
    exit 1
fi
echo "platform boundary kept"
