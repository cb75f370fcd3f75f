// The assembler's driver: data directives first, so code may name objects
// and routines declared anywhere, then the code lines, then the file.
#include "tools/vmcasm/vmcAssembler.h"

#include <fstream>
#include <sstream>

#include "tools/vmcasm/vmcProgram.h"

namespace {

using namespace vmc;

// Runs the steps of an assembly in the order they depend on one another and stops at the first one
// that fails. DataPass fills the program with routines and objects and sets the code lines aside,
// CodeLine encodes those, ResolveLabels patches the addresses, and only then is the file written.
// The kept code lines, the fixups and the listener line are pointers into the vector of source
// lines, so that vector must stay unchanged until the labels are resolved.
enum class section { data, code, tail };

// Sorts the lines: data directives and raw bytes of the data part are
// handled at once, code lines are kept for afterwards.
bool DataPass(program& p, const std::vector<sourceLine>& lines,
              std::vector<const sourceLine*>& code, std::string& error) {
    section current = section::data;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Needs at least one token on every line.
        const std::string& word = lines[i].tokens[0].text;
        if (word == ".code" || word == ".tail") {
            if (lines[i].tokens.size() != 1) {
                error = Where(lines[i]) + word + " takes nothing";
                return false;
            }
            // A section may be entered again later; its lines then add to what it already holds.
            current = word == ".code" ? section::code : section::tail;
        } else if (IsDataDirective(lines[i])) {
            // Tested before the section, so these directives work in any of them. An object block
            // moves i on to its closing line.
            if (!DataDirective(p, lines, i, error)) return false;
        } else if (current == section::code) {
            code.push_back(&lines[i]);
        } else if (IsRawDirective(lines[i])) {
            // In the data part the bytes land after the objects written so far, so their place in
            // the source matters.
            if (!WriteRaw(lines[i], current == section::tail ? p.tail : p.objectBytes, error))
                return false;
        } else {
            error = Where(lines[i]) + "\"" + word + "\" outside .code";
            return false;
        }
    }
    return true;
}

} // namespace

bool VmcAssemble(const std::string& source, const std::string& fileName,
                 const std::vector<std::string>& includeDirs, vmcAssembly& out,
                 std::string& error) {
    std::vector<sourceLine> lines;
    if (!ReadSource(source, fileName, includeDirs, lines, error)) return false;
    program p;
    std::vector<const sourceLine*> code;
    if (!DataPass(p, lines, code, error)) return false;
    for (const sourceLine* line : code) {
        if (!CodeLine(p, *line, error)) return false;
    }
    // Must come before the copies below: it patches addresses inside the code and sets the
    // listener address.
    if (!ResolveLabels(p, error)) return false;
    out.code = p.code.bytes();
    out.labels = p.labels;
    out.listenerFlag = p.listenerFlag;
    out.listenerAddress = p.listenerAddress;
    out.objects = p.dump;
    out.file = WriteFile(p);
    return true;
}

bool VmcAssembleFile(const std::string& path, const std::vector<std::string>& includeDirs,
                     vmcAssembly& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return VmcAssemble(text.str(), path, includeDirs, out, error);
}
