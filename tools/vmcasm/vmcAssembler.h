// vmcAssembler: turns script assembler text (.vms) into a compiled script
// file (.vmc) or its code bytes alone. Used by the vmcasm program, the tests
// and the build of content and benchmarks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct vmcAssembly {
    std::vector<uint8_t> file; // the whole .vmc file
    std::vector<uint8_t> code; // its code bytes alone
    std::map<std::string, int32_t> labels; // code address of each label
    int32_t listenerFlag = 0;
    int32_t listenerAddress = 0;
};

// Assembles source text named fileName (for messages and relative
// includes); .include names are looked up beside the including file, then
// in includeDirs. False with error = "file:line: message" on the first error.
bool VmcAssemble(const std::string& source, const std::string& fileName,
                 const std::vector<std::string>& includeDirs, vmcAssembly& out, std::string& error);
// The same for a file on disk.
bool VmcAssembleFile(const std::string& path, const std::vector<std::string>& includeDirs, vmcAssembly& out,
                     std::string& error);
