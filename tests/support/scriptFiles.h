// Script files for tests: assembler text made into .vmc bytes at test time,
// written into the data folder and opened there.
#pragma once

#include <cstdint>
#include <string>

#include "tests/support/testFolders.h"

// The .vmc bytes of the source; an assembler error fails the test and gives
// no bytes.
std::string scriptAssemble(const std::string& source);
// Assembles the source, writes it as name into the data folder and opens it.
int32_t scriptFileOpen(const TestFolders& folders, const std::string& name,
                       const std::string& source);
