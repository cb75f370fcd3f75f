// toolRun: a tool's entry called in-process.
#include "toolRun.h"

#include <sstream>

// Hands the tool two arguments, program folder then source path, and catches its messages in a
// string stream for the caller.
toolResult ToolRunSource(toolEntry tool, const TestFolders& folders, const std::string& sourceName,
                         const std::string& text) {
    std::string path = folders.root() + sourceName;
    folders.writeFile(path, text);
    std::ostringstream err;
    int code = tool({folders.programFolder(), path}, err);
    return {code, err.str()};
}
