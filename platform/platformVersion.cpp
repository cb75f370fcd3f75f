// platformVersion: the version table shared by Vornhal and Cleanup.
// No dependencies.
#include "platform/platformVersion.h"

#include <map>

namespace {

using versionTable = std::map<std::string, std::string>;

// Keeps one string table in memory, filled from compiled-in values, which lookups read, overrides
// change and a reset fills anew.
versionTable builtIn() {
    return {{"Comments", ""},
            {"CompanyName", "Tolvane Studios"},
            {"FileDescription", ""},
            {"FileVersion", "1.2.0.0"},
            {"InternalName", ""},
            {"LegalCopyright", ""},
            {"LegalTrademarks", ""},
            {"OriginalFilename", ""},
            {"PrivateBuild", ""},
            {"ProductName", "Zorph V"},
            {"ProductVersion", "1.2.0.0"},
            {"SpecialBuild", ""}};
}

versionTable& table() {
    // Built on the first call, so even a caller running during static initialisation finds it
    // filled.
    static versionTable values = builtIn();
    return values;
}

} // namespace

std::string PlatformVersionGetString(const std::string& key) {
    // Uses find because operator[] would insert an empty entry for an unknown key.
    const auto found = table().find(key);
    return found != table().end() ? found->second : std::string();
}

void PlatformVersionSetString(const std::string& key, const std::string& value) {
    table()[key] = value;
}

// Replaces the whole table, so keys added by overrides go too.
void PlatformVersionReset() { table() = builtIn(); }
