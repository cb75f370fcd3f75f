// vmcasm [--code] [-I dir] [--objects table] -o out in.vms: assembles one
// script file, and with --objects writes its object dump too. Errors go to
// standard error as "file:line: message"; nothing is written then.
#include <fstream>
#include <iostream>

#include "tools/vmcasm/vmcAssembler.h"

namespace {

bool Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::cerr << path << ": cannot write\n";
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    bool codeOnly = false;
    std::vector<std::string> includeDirs;
    std::string output;
    std::string objects;
    std::string input;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--code")
            codeOnly = true;
        else if (arg == "-I" && i + 1 < argc)
            includeDirs.push_back(argv[++i]);
        else if (arg == "-o" && i + 1 < argc)
            output = argv[++i];
        else if (arg == "--objects" && i + 1 < argc)
            objects = argv[++i];
        else if (input.empty() && !arg.empty() && arg[0] != '-')
            input = arg;
        else
            output.clear(), input.clear(), i = argc;
    }
    if (input.empty() || output.empty()) {
        std::cerr << "usage: vmcasm [--code] [-I dir] [--objects table] -o out in.vms\n";
        return 1;
    }
    vmcAssembly assembly;
    std::string error;
    if (!VmcAssembleFile(input, includeDirs, assembly, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    const std::vector<uint8_t>& bytes = codeOnly ? assembly.code : assembly.file;
    if (!Write(output, std::string(bytes.begin(), bytes.end()))) return 1;
    return objects.empty() || Write(objects, VmcObjectTableWrite(assembly.objects)) ? 0 : 1;
}
