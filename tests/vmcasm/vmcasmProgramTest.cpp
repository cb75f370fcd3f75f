// The vmcasm program: what it writes, and that it writes nothing on an error.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/testFolders.h"
#include "tools/vmcasm/vmcAssembler.h"

namespace {

// Runs the vmcasm executable through the shell and checks its exit code, its output files and its
// error text. The expected bytes come from calling VmcAssembleFile in process on the same source,
// so the program is held to what the assembler itself returns. The helper sends stderr to a file
// and reports a run that did not exit normally as -1, which matches neither expected code, 0 or 1.
int Vmcasm(const std::string& arguments, const std::string& errors) {
    std::string command = std::string(VMCASM_PROGRAM) + " " + arguments + " 2>\"" + errors + "\"";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(VmcasmProgram, WritesTheFileOrTheCodeAlone) {
    TestFolders folders;
    folders.writeFile("inc/names.vmi", ".routine Probe\n");
    folders.writeFile("s.vms", ".include \"names.vmi\"\n.code\nCALLAPP probe\nRETURN\n");
    std::string dir = folders.programFolder();
    // Paths are appended straight to dir, so programFolder() has to end in a separator.
    ASSERT_EQ(0, Vmcasm("-I " + dir + "inc -o " + dir + "s.vmc " + dir + "s.vms", dir + "err.txt"));
    ASSERT_EQ(0, Vmcasm("--code -I " + dir + "inc -o " + dir + "s.bin " + dir + "s.vms",
                        dir + "err.txt"));
    vmcAssembly expected;
    std::string error;
    ASSERT_TRUE(VmcAssembleFile(dir + "s.vms", {dir + "inc"}, expected, error)) << error;
    EXPECT_EQ(std::string(expected.file.begin(), expected.file.end()), folders.readFile("s.vmc"));
    // The explicit length 4 keeps the three zero bytes; without it the string would stop at the
    // first of them.
    EXPECT_EQ(std::string("\x1f\0\0\0", 4), folders.readFile("s.bin"));
    ASSERT_EQ(0, Vmcasm("--objects " + dir + "s.objects -I " + dir + "inc -o " + dir + "s.vmc " +
                            dir + "s.vms",
                        dir + "err.txt"));
    EXPECT_EQ(VmcObjectTableWrite(expected.objects), folders.readFile("s.objects"));
}

TEST(VmcasmProgram, AnErrorWritesNothingAndExitsWithOne) {
    TestFolders folders;
    folders.writeFile("bad.vms", ".code\nNOP\nJUMP away\n");
    std::string dir = folders.programFolder();
    EXPECT_EQ(1, Vmcasm("-o " + dir + "bad.vmc " + dir + "bad.vms", dir + "err.txt"));
    EXPECT_EQ("", folders.readFile("bad.vmc"));
    // The unknown label stands on the third line of bad.vms, hence the 3.
    EXPECT_EQ(dir + "bad.vms:3: unknown label \"away\"\n", folders.readFile("err.txt"));
    EXPECT_EQ(1, Vmcasm(dir + "bad.vms", dir + "err.txt"));
}

} // namespace
