// Script files for tests. Depends on the assembler library and the script unit.
#include "tests/support/scriptFiles.h"

#include <gtest/gtest.h>

#include "script/zukScript.h"
#include "tools/vmcasm/vmcAssembler.h"

std::string scriptAssemble(const std::string& source) {
    vmcAssembly assembly;
    std::string error;
    if (!VmcAssemble(source, "test.vms", {}, assembly, error)) {
        ADD_FAILURE() << error;
        return {};
    }
    return std::string(assembly.file.begin(), assembly.file.end());
}

int32_t scriptFileOpen(const TestFolders& folders, const std::string& name,
                       const std::string& source) {
    folders.writeFile(name, scriptAssemble(source));
    return ScriptOpen(name);
}
