// zukUtilities: folders, version strings, switches and small routines.
// Depends on zukLog (version line) and platformFolders, platformFiles,
// platformVersion, platformCommandLine, platformProcess.
#include "framework/zukUtilities.h"

#include "framework/zukLog.h"
#include "platform/platformCommandLine.h"
#include "platform/platformFiles.h"
#include "platform/platformFolders.h"
#include "platform/platformProcess.h"
#include "platform/platformVersion.h"

#include <algorithm>
#include <limits>

namespace {

// Finds the program's folders, reads command-line switches and offers string, number and sorting
// helpers, with the system calls left to the platform layer. The user-data lookup ties much of it
// together: it starts from the program folder, asks the command line and the version block, and
// then creates its levels one by one. Two file-wide variables are shared: a count of nested
// initializations and a flag that the shell folders were found. Both are plain variables without a
// lock. Most routines touch neither, so they do not depend on the unit having been initialized.
int32_t initCount = 0;
// Stands for the bound shell folder function; made on first need.
bool shellBound = false;

// Takes either slash as an end, so a path ending in a backslash does not get a second separator.
// An empty folder has no end to look at, and the size test keeps back() off it.
bool endsInSeparator(const std::string& folder) {
    return !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
}

std::string withSeparator(const std::string& folder) {
    return endsInSeparator(folder) ? folder : folder + "/";
}

// Only success is remembered: while the shell folders are absent, each call asks the platform
// again.
bool shellFolderBind() {
    if (!shellBound) {
        shellBound = PlatformFoldersShellPresent();
    }
    return shellBound;
}

// Appends name as one more folder level, creating it when missing; false
// when the level does not exist afterwards.
bool addLevel(std::string& folder, const std::string& name) {
    // The name is appended directly, so folder must already end in a separator. It stays extended
    // even when creation fails, so callers must check the result or the path before using it.
    folder += name + "/";
    return PlatformFilesCreateFolder(folder);
}

// Sorts only the first count items, and count must not exceed the vector's size. A pass without a
// swap ends the loop. Swapping only on strictly less keeps equal items in order and lets the loop
// end; a less-or-equal test would swap equal neighbours forever.
template <typename T, typename Less>
void bubbleSort(std::vector<T>& items, size_t count, Less less) {
    bool swapped = true;
    while (swapped && count > 1) {
        swapped = false;
        for (size_t i = 0; i + 1 < count; ++i) {
            if (less(items[i + 1], items[i])) {
                std::swap(items[i], items[i + 1]);
                swapped = true;
            }
        }
    }
}

bool bytesLess(const std::string& a, const std::string& b) {
    // std::string compares char_traits<char>, which is unsigned byte order.
    return a.compare(b) < 0;
}

// Tests the sign before the cast, because a negative count would turn into a huge size_t and the
// whole list would be taken.
size_t countWithin(int32_t count, size_t size) {
    return count <= 0 ? 0 : std::min(static_cast<size_t>(count), size);
}

} // namespace

// Calls may nest: only the first resets the flag and logs the version, and only the matching last
// finalization resets it again.
void UtilUnitInitialization() {
    if (initCount++ == 0) {
        shellBound = false;
        LogVersion("zukUtilities - Version 1.0");
    }
}

void UtilUnitFinalization() {
    // The test for a positive count keeps a surplus finalization from driving it below zero, which
    // would make the next initialization skip its work.
    if (initCount > 0 && --initCount == 0) {
        shellBound = false;
    }
}

void UtilGetAppFolder(std::string& folder) {
    const std::string file = PlatformFoldersGetProgramFile();
    const size_t slash = file.find_last_of('/');
    // Keeps the slash itself: "/opt/game/run" has its last slash at index 9, so the first 10
    // characters, "/opt/game/", remain.
    folder = slash == std::string::npos ? "" : file.substr(0, slash + 1);
}

void UtilGetUserDataFolder(std::string& folder) {
    // The fallback is stored first, so every early return below leaves the program folder in
    // place. The user-data path is built in a separate string and copied over only once its last
    // level exists.
    UtilGetAppFolder(folder);
    if (UtilParamPresent("-userdatainapp") || !shellFolderBind()) {
        return;
    }
    std::string path;
    if (!PlatformFoldersGetLocalAppData(path) || path.empty() || !PlatformFilesFolderExists(path)) {
        return;
    }
    path = withSeparator(path);
    const std::string company = UtilGetVersionInfoString("CompanyName");
    if (!company.empty()) {
        addLevel(path, company);
    }
    const std::string product = UtilGetVersionInfoString("ProductName");
    // The result of creating the company level is not looked at above; this existence test catches
    // a failure there. With no company name the product level goes directly under the local data
    // folder.
    if (!PlatformFilesFolderExists(path) || product.empty()) {
        return;
    }
    if (addLevel(path, product)) {
        folder = path;
    }
}

void UtilGetPicturesFolder(std::string& folder) {
    folder.clear();
    std::string path;
    if (shellFolderBind() && PlatformFoldersGetPictures(path) && !path.empty() &&
        PlatformFilesFolderExists(path)) {
        folder = withSeparator(path);
    }
}

std::string UtilGetVersionInfoString(const std::string& key) {
    return PlatformVersionGetString(key);
}

bool UtilParamPresent(const std::string& switchName) {
    const std::string wanted = UtilUpperCase(switchName);
    for (const std::string& argument : PlatformCommandLineGet()) {
        // Whole arguments are compared, so "-speed=3" does not match the switch "-speed".
        if (UtilUpperCase(argument) == wanted) {
            return true;
        }
    }
    return false;
}

int32_t UtilParamInteger(const std::string& switchName, int32_t defaultValue) {
    const std::string wanted = UtilUpperCase(switchName);
    const std::vector<std::string>& arguments = PlatformCommandLineGet();
    // Stops one short of the end, since a switch in last place has no value after it. A switch
    // followed by something else does not end the search: "-n", "abc", "-n", "5" gives 5. The
    // integer test also keeps std::stol from throwing and the cast from losing digits.
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (UtilUpperCase(arguments[i]) == wanted && UtilIsInteger(arguments[i + 1])) {
            return static_cast<int32_t>(std::stol(arguments[i + 1]));
        }
    }
    return defaultValue;
}

bool UtilIsInteger(const std::string& s) {
    // A lone "-" or an empty string leaves no digit to read and is refused here.
    const size_t first = !s.empty() && s[0] == '-' ? 1 : 0;
    if (first >= s.size()) {
        return false;
    }
    int64_t magnitude = 0;
    for (size_t i = first; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') {
            return false;
        }
        // Past 2^31 the text can no longer fit; stop before int64 overflows.
        magnitude = std::min<int64_t>(magnitude * 10 + (s[i] - '0'), int64_t{1} << 32);
    }
    // The negative side reaches one further: "-2147483648" passes while "2147483648" fails. The
    // cap of 2^32 in the loop lies above both limits, so a capped number is still refused.
    const int64_t limit = first == 1 ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                     : std::numeric_limits<int32_t>::max();
    return magnitude <= limit;
}

// The order matters: std::stol runs only on text already known to be an int32, so it cannot throw.
bool UtilIsPositiveInteger(const std::string& s) { return UtilIsInteger(s) && std::stol(s) > 0; }

int32_t UtilClamp(int32_t value, int32_t bound1, int32_t bound2) {
    // std::clamp is undefined when its low bound exceeds the high one, so the bounds are ordered
    // first: value 12 with bounds 10 and 0 gives 10.
    return std::clamp(value, std::min(bound1, bound2), std::max(bound1, bound2));
}

int32_t UtilLastPos(char needle, const std::string& s) {
    const size_t found = s.find_last_of(needle);
    return found == std::string::npos ? 0 : static_cast<int32_t>(found + 1);
}

bool UtilStringInList(const std::string& s, const std::vector<std::string>& list, int32_t count) {
    const size_t n = countWithin(count, list.size());
    for (size_t i = 0; i < n; ++i) {
        if (list[i] == s) {
            return true;
        }
    }
    return false;
}

void UtilSortStringsAscending(std::vector<std::string>& strings, int32_t count) {
    bubbleSort(strings, countWithin(count, strings.size()), bytesLess);
}

void UtilSortStringsDescending(std::vector<std::string>& strings, int32_t count) {
    bubbleSort(strings, countWithin(count, strings.size()),
               [](const std::string& a, const std::string& b) { return bytesLess(b, a); });
}

void UtilSortPairs(std::vector<utilPair>& pairs, int32_t last) {
    // last is an index, not a count: -1 sorts nothing and 0 covers one pair. A last beyond the end
    // is cut to the vector's size.
    const size_t count = last < 0 ? 0 : std::min(static_cast<size_t>(last) + 1, pairs.size());
    // Draw lists and camera lists are sorted again on every order change: a
    // stable sort keeps equal keys in place without the bubble sort's cost.
    std::stable_sort(pairs.begin(), pairs.begin() + static_cast<std::ptrdiff_t>(count),
                     [](const utilPair& a, const utilPair& b) { return a.key < b.key; });
}

void UtilRegistryReadString(const std::string& subKey, const std::string& valueName,
                            std::string& value) {
    value.clear();
    for (int32_t root : {utilRootClassesRoot, utilRootCurrentConfig, utilRootCurrentUser,
                         utilRootLocalMachine, utilRootUsers}) {
        value = UtilRegistryReadValue(root, subKey, valueName);
        // An empty value counts as missing, so the search moves on to the next root.
        if (!value.empty()) {
            return;
        }
    }
}

std::string UtilRegistryReadValue(int32_t, const std::string&, const std::string&) {
    // Linux has no registry: every key is missing.
    return "";
}

int32_t UtilRunProgram(const std::string& exePath, const std::string& workFolder) {
    // The program is named by its file, never searched for on PATH: a bare
    // name is a file of the current folder.
    const bool bare = exePath.find_first_of("/\\") == std::string::npos;
    return PlatformProcessStart(bare ? "./" + exePath : exePath, {}, workFolder);
}

std::string UtilUpperCase(const std::string& s) {
    std::string upper = s;
    for (char& c : upper) {
        // Plain range tests instead of toupper keep the result independent of the locale and leave
        // the bytes of multi-byte UTF-8 characters alone.
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

std::string UtilPCharToString(const char* chars) {
    // Building a std::string from a null pointer is undefined, hence the test.
    return chars != nullptr ? std::string(chars) : std::string();
}
