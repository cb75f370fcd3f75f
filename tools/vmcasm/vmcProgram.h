// What the assembler collects from the source before it writes the file,
// and the two halves that fill it: data directives and code lines.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/vmcasm/vmcAssembler.h"
#include "tools/vmcasm/vmcSource.h"
#include "tools/writers/byteWriter.h"

namespace vmc {

constexpr int32_t latestVersion = 6;

struct objectInfo {
    int32_t type = 0;
    std::string name; // upper case, as the loader keeps it
};

// A code address to fill in once every label is known.
struct fixup {
    size_t at = 0;
    std::string label;
    const sourceLine* line = nullptr;
};

struct program {
    int32_t version = latestVersion;
    std::vector<std::string> routines;
    std::vector<objectInfo> objects;
    std::vector<vmcObject> dump;
    byteWriter objectBytes;
    std::optional<int32_t> routineCount;
    std::optional<int32_t> objectCount;
    std::optional<int32_t> codeCount;
    int32_t listenerFlag = 0;
    int32_t listenerAddress = 0;
    std::string listenerLabel; // when the address is a label
    const sourceLine* listenerLine = nullptr;
    byteWriter code;
    std::map<std::string, int32_t> labels;
    std::vector<fixup> fixups;
    byteWriter tail; // bytes after the code
};

// The file's layout follows this version: below 1 is 1, above the latest is the latest.
int32_t LayoutVersion(const program& p);

// Raw .bytes, .word, .int and .text into out; false when line is not one.
bool IsRawDirective(const sourceLine& line);
bool WriteRaw(const sourceLine& line, byteWriter& out, std::string& error);

// Data directives; an .object consumes the lines up to its .end (i moves to it).
bool DataDirective(program& p, const std::vector<sourceLine>& lines, size_t& i, std::string& error);
bool IsDataDirective(const sourceLine& line);

// One line of the code section.
bool CodeLine(program& p, const sourceLine& line, std::string& error);
// Fills in label addresses, the listener's included.
bool ResolveLabels(program& p, std::string& error);

std::vector<uint8_t> WriteFile(const program& p);

} // namespace vmc
