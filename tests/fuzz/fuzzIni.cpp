// Fuzz target for the INI engine: the input is a settings file, parsed from
// memory, read and written; what the kept lines read after the writes must
// be what the written bytes read afresh.
#include "platform/platformIniDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using platformIniInternal::iniDocument;

const char* const sections[] = {"Video", "Audio", "", "New Section"};
const char* const keys[] = {"Width", "", "Key", "a"};

void checkKeptMatchesWritten(iniDocument& kept) {
    iniDocument fresh(kept.bytes());
    for (const char* section : sections) {
        for (const char* key : keys) {
            if (kept.read(section, key) != fresh.read(section, key)) {
                __builtin_trap();
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    iniDocument document(bytes);
    for (const char* section : sections) {
        for (const char* key : keys) {
            document.read(section, key);
        }
    }
    document.write("Video", "Width", "800");
    document.write("New Section", "Key", "Value");
    // A name and value from the input itself: line breaks, brackets, quotes.
    const std::string head = bytes.substr(0, 12);
    document.write(head, head, head);
    if (!document.stale()) {
        checkKeptMatchesWritten(document);
    }
    return 0;
}
