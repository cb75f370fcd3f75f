// platformFolders: program file and XDG user folders. Depends on
// platformFiles for folder tests and creation, and on POSIX readlink.
#include "platform/platformFolders.h"

#include "platform/platformError.h"
#include "platform/platformFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

std::string& programFileOverride() {
    static std::string path;
    return path;
}

bool shellMissing = false;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string home() {
    std::string folder = environment("HOME");
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

// An XDG base folder: the variable when set and absolute, else the default
// under $HOME.
std::string xdgBase(const char* variable, const char* homeDefault) {
    const std::string value = environment(variable);
    if (!value.empty() && value[0] == '/') {
        return value;
    }
    const std::string homeFolder = home();
    return homeFolder.empty() ? "" : homeFolder + homeDefault;
}

// mkdir -p; true when the folder exists afterwards.
bool createPath(const std::string& path) {
    if (path.empty() || PlatformFilesFolderExists(path)) {
        return !path.empty();
    }
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !createPath(path.substr(0, slash))) {
        return false;
    }
    return PlatformFilesCreateFolder(path);
}

// One folder however it is spelled ("/.", "//", "..", a link): told by the
// file system when both exist, else by the names made plain, with the links
// of the parts that exist resolved. The file system alone calls a missing
// folder different from any that exists, and "$HOME/nothere/.." is missing.
bool sameFolder(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) {
        return false;
    }
    std::error_code unknown;
    if (std::filesystem::exists(a, unknown) && std::filesystem::exists(b, unknown)) {
        const bool same = std::filesystem::equivalent(a, b, unknown);
        if (!unknown) {
            return same;
        }
    }
    const auto plain = [](const std::string& name) {
        std::error_code failed;
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(name, failed);
        return ((failed ? std::filesystem::path(name) : resolved) / "").lexically_normal();
    };
    return plain(a) == plain(b);
}

std::string stripTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// The value of XDG_PICTURES_DIR in user-dirs.dirs, unquoted and with $HOME
// expanded; empty when the file or the line is missing. The last line wins,
// as when the file is sourced by a shell.
std::string picturesEntry() {
    const std::string config = xdgBase("XDG_CONFIG_HOME", "/.config");
    std::FILE* file =
        config.empty() ? nullptr : std::fopen((config + "/user-dirs.dirs").c_str(), "rb");
    if (file == nullptr) {
        return "";
    }
    const std::string key = "XDG_PICTURES_DIR=";
    std::string value;
    char line[4096];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        std::string text = line;
        const size_t start = text.find_first_not_of(" \t");
        if (start != std::string::npos && text.compare(start, key.size(), key) == 0) {
            value = text.substr(start + key.size());
        }
    }
    std::fclose(file);
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r' || value.back() == ' ' ||
                              value.back() == '\t')) {
        value.pop_back();
    }
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    if (value.rfind("$HOME", 0) == 0) {
        value = home() + value.substr(5);
    }
    return value;
}

} // namespace

std::string PlatformFoldersGetProgramFile() {
    if (!programFileOverride().empty()) {
        return programFileOverride();
    }
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) {
        return "";
    }
    return std::string(buffer, static_cast<size_t>(length));
}

void PlatformFoldersSetProgramFile(const std::string& path) { programFileOverride() = path; }

bool PlatformFoldersGetLocalAppData(std::string& path) {
    path.clear();
    if (shellMissing) {
        return false;
    }
    const std::string folder = stripTrailingSlashes(xdgBase("XDG_DATA_HOME", "/.local/share"));
    if (!createPath(folder)) {
        return false;
    }
    path = folder;
    return true;
}

bool PlatformFoldersGetPictures(std::string& path) {
    path.clear();
    if (shellMissing) {
        return false;
    }
    const std::string folder = stripTrailingSlashes(picturesEntry());
    // Only absolute names count; a name that is the home folder means none.
    if (folder.empty() || folder[0] != '/' || sameFolder(folder, home()) || !createPath(folder)) {
        return false;
    }
    path = folder;
    return true;
}

void PlatformFoldersSetShellMissing(bool missing) { shellMissing = missing; }

bool PlatformFoldersShellPresent() { return !shellMissing; }

std::string PlatformFoldersGetCurrent() {
    std::error_code failed;
    std::filesystem::path current = std::filesystem::current_path(failed);
    return failed ? std::string() : current.string();
}

bool PlatformFoldersSetCurrent(const std::string& path) {
    std::error_code failed;
    std::filesystem::current_path(PlatformFilesResolve(path), failed);
    if (failed) {
        PlatformErrorSetCode(failed.value());
    }
    return !failed;
}
