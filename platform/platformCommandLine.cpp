// platformCommandLine: storage of the saved arguments. No dependencies.
#include "platform/platformCommandLine.h"

namespace {

std::vector<std::string>& savedArguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

} // namespace

void PlatformCommandLineSet(const std::vector<std::string>& arguments) {
    savedArguments() = arguments;
}

const std::vector<std::string>& PlatformCommandLineGet() { return savedArguments(); }
