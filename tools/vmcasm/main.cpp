// vmcasm [--code] [-I dir] -o out in.vms: assembles one script file.
// Errors go to standard error as "file:line: message"; nothing is written then.
#include <fstream>
#include <iostream>

#include "tools/vmcasm/vmcAssembler.h"

int main(int argc, char** argv) {
    bool codeOnly = false;
    std::vector<std::string> includeDirs;
    std::string output;
    std::string input;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--code") codeOnly = true;
        else if (arg == "-I" && i + 1 < argc) includeDirs.push_back(argv[++i]);
        else if (arg == "-o" && i + 1 < argc) output = argv[++i];
        else if (input.empty() && !arg.empty() && arg[0] != '-') input = arg;
        else output.clear(), input.clear(), i = argc;
    }
    if (input.empty() || output.empty()) {
        std::cerr << "usage: vmcasm [--code] [-I dir] -o out in.vms\n";
        return 1;
    }
    vmcAssembly assembly;
    std::string error;
    if (!VmcAssembleFile(input, includeDirs, assembly, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    const std::vector<uint8_t>& bytes = codeOnly ? assembly.code : assembly.file;
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << output << ": cannot write\n";
        return 1;
    }
    return 0;
}
