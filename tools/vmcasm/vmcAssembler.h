// vmcAssembler: turns script assembler text (.vms) into a compiled script
// file (.vmc) or its code bytes alone. Used by the vmcasm program, the tests
// and the build of content and benchmarks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One object as assembled, for tools and tests that look for it by name.
// Fields the type does not hold stay 0 (a camera's are its view; a display
// has only a size); image is the first image of the frame the object first
// shows (a slider's track, an animated texture's texture), empty when none.
struct vmcObject {
    std::string name; // as written
    std::string type; // type name, as the assembler knows it
    int32_t display = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t frame = 0;
    std::string image;
};

struct vmcAssembly {
    std::vector<uint8_t> file;             // the whole .vmc file
    std::vector<uint8_t> code;             // its code bytes alone
    std::map<std::string, int32_t> labels; // code address of each label
    int32_t listenerFlag = 0;
    int32_t listenerAddress = 0;
    std::vector<vmcObject> objects; // in file order
};

// Assembles source text named fileName (for messages and relative
// includes); .include names are looked up beside the including file, then
// in includeDirs. False with error = "file:line: message" on the first error.
bool VmcAssemble(const std::string& source, const std::string& fileName,
                 const std::vector<std::string>& includeDirs, vmcAssembly& out, std::string& error);
// The same for a file on disk.
bool VmcAssembleFile(const std::string& path, const std::vector<std::string>& includeDirs,
                     vmcAssembly& out, std::string& error);

// The object dump: a header line, then one tab-separated line per object
// (name, type, display, left, top, width, height, frame, image).
std::string VmcObjectTableWrite(const std::vector<vmcObject>& objects);
// Reads a table written so; false on a line that is not one.
bool VmcObjectTableRead(const std::string& text, std::vector<vmcObject>& objects);
