// platformLibrary: name map, search path and dlopen. Depends on
// platformFolders (program folder) and platformFiles (existence).
#include "platform/platformLibrary.h"

#include "platform/platformError.h"
#include "platform/platformFiles.h"
#include "platform/platformFolders.h"
#include "platform/platformText.h"

#include <cstdlib>
#include <dlfcn.h>
#include <set>
#include <vector>

namespace {

// Holds lower-case names, so marking and lookup ignore case. The set is built on first use,
// whichever caller comes first.
std::set<std::string>& missingNames() {
    static std::set<std::string> names;
    return names;
}

bool markedMissing(const std::string& windowsName) {
    return missingNames().count(PlatformTextLower(windowsName)) > 0;
}

// The text before the last slash: "/opt/app/run" gives "/opt/app". Without a slash the result is
// empty, and findLibrary skips it.
std::string programFolder() {
    const std::string file = PlatformFoldersGetProgramFile();
    const size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? "" : file.substr(0, slash);
}

// The order is the precedence: findLibrary takes the first folder that has the file, so a copy
// beside the program wins over LD_LIBRARY_PATH and the system folders.
std::vector<std::string> searchFolders() {
    std::vector<std::string> folders{programFolder()};
    const char* ldPath = std::getenv("LD_LIBRARY_PATH");
    std::string rest = ldPath != nullptr ? ldPath : "";
    size_t start = 0;
    // With "/a:/b" the first pass takes "/a" and moves start to 3; the second takes "/b" and sets
    // start to 6, past the size of 5, which ends the loop. An unset variable yields one empty
    // entry.
    while (start <= rest.size()) {
        size_t end = rest.find(':', start);
        if (end == std::string::npos) {
            end = rest.size();
        }
        folders.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    for (const char* system : {"/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib64",
                               "/usr/lib64", "/lib", "/usr/lib", "/usr/local/lib"}) {
        folders.emplace_back(system);
    }
    return folders;
}

// Full path of the mapped library on the search path, or empty.
std::string findLibrary(const std::string& windowsName) {
    const std::string fileName = PlatformLibraryMapName(windowsName);
    for (const std::string& folder : searchFolders()) {
        // An empty folder would turn into a path in the root directory, so it is passed over.
        if (!folder.empty() && PlatformFilesExists(folder + "/" + fileName)) {
            return folder + "/" + fileName;
        }
    }
    return "";
}

} // namespace

std::string PlatformLibraryMapName(const std::string& windowsName) {
    static const struct {
        const char* windows;
        const char* linux;
    } map[] = {{"openal32.dll", "libopenal.so.1"},  {"libogg.dll", "libogg.so.0"},
               {"libvorbis.dll", "libvorbis.so.0"}, {"libvorbisfile.dll", "libvorbisfile.so.3"},
               {"opengl32.dll", "libGL.so.1"},      {"glu32.dll", "libGLU.so.1"}};
    // Only the lookup uses the lower-case copy; an unmapped name goes back in its own spelling,
    // since Linux file names are usually case-sensitive.
    const std::string lower = PlatformTextLower(windowsName);
    for (const auto& entry : map) {
        if (lower == entry.windows) {
            return entry.linux;
        }
    }
    return windowsName;
}

void* PlatformLibraryOpen(const std::string& windowsName) {
    // Tested before the search, so a marked name is refused even when its file is installed.
    if (markedMissing(windowsName)) {
        return nullptr;
    }
    const std::string path = findLibrary(windowsName);
    if (path.empty()) {
        PlatformErrorSet("Library not found: " + windowsName);
        return nullptr;
    }
    // RTLD_NOW resolves the library's undefined symbols at load, so an unresolved one fails here
    // and not at a later call. RTLD_LOCAL keeps its symbols from serving libraries loaded
    // afterwards.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        // Reading dlerror clears it, so the text is fetched once and kept.
        const char* reason = dlerror();
        PlatformErrorSet(reason != nullptr ? reason : "dlopen failed");
    }
    return library;
}

void* PlatformLibrarySymbol(void* library, const char* name) {
    // A null handle must not reach dlsym: glibc takes it as RTLD_DEFAULT and would search the
    // whole program's global symbols.
    return library != nullptr ? dlsym(library, name) : nullptr;
}

void PlatformLibraryClose(void* library) {
    if (library != nullptr) {
        // The loader counts opens of the same library, so every successful open needs its own
        // close.
        dlclose(library);
    }
}

bool PlatformLibraryExists(const std::string& windowsName) {
    // Tests only for the file and loads nothing, so PlatformLibraryOpen can still fail after a
    // true answer.
    return !markedMissing(windowsName) && !findLibrary(windowsName).empty();
}

void PlatformLibrarySetMissing(const std::string& windowsName, bool missing) {
    if (missing) {
        missingNames().insert(PlatformTextLower(windowsName));
    } else {
        missingNames().erase(PlatformTextLower(windowsName));
    }
}
