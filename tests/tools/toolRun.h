// toolRun: runs a content tool's entry on a source written into a test's
// folders and collects its exit code and messages.
#pragma once

#include "tests/support/testFolders.h"

#include <ostream>
#include <string>
#include <vector>

using toolEntry = int (*)(const std::vector<std::string>&, std::ostream&);

struct toolResult {
    int code = 0;
    std::string messages;
};

// Writes text to folders.root() + sourceName and runs the tool with the
// program folder as output folder.
toolResult ToolRunSource(toolEntry tool, const TestFolders& folders, const std::string& sourceName,
                         const std::string& text);
