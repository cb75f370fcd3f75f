// platformFiles: path mapping, case-blind lookup, existence and listing on
// POSIX (stat, opendir, openat-style deletion).
#include "platform/platformFiles.h"

#include "platform/platformError.h"
#include "platform/platformText.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Uses lstat, so a link whose target is gone still counts as present and its name is kept as
// written.
bool pathExists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// The folder entry that equals part ignoring case, or part itself. Entries
// may differ only in case: the exact name wins, else the first in byte
// order, so the pick never depends on the order of the listing.
std::string findNoCase(const std::string& folder, const std::string& part) {
    // An empty folder means the first part of a relative path, which is looked up in the current
    // directory. A folder that cannot be read gives part back unchanged.
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return part;
    }
    std::string found;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == part) {
            found = name;
            break;
        }
        // The scan goes on after a case-blind hit, as the exact name may still follow. Looking for
        // "SAVE.DAT" among "save.dat" and "Save.dat" gives "Save.dat", since capitals sort first.
        if (PlatformTextEqualNoCase(name, part) && (found.empty() || name < found)) {
            found = name;
        }
    }
    closedir(dir);
    return found.empty() ? part : found;
}

// The last part of a path names the entry itself only without a trailing
// "/": with one, a link there would be followed.
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// Matches the whole of the name from n on, ignoring case, against the pattern from p on. A "*"
// tries each possible length, the empty one included: "*.sav" on "a.sav" fails at k = 0 and
// succeeds at k = 1. A "?" needs exactly one character, and the dot is not special, so "*.*" does
// not match "readme".
bool matchFrom(const std::string& pattern, size_t p, const std::string& name, size_t n) {
    while (p < pattern.size()) {
        if (pattern[p] == '*') {
            for (size_t k = n; k <= name.size(); ++k) {
                if (matchFrom(pattern, p + 1, name, k)) {
                    return true;
                }
            }
            return false;
        }
        if (n >= name.size() || (pattern[p] != '?' && PlatformTextLowerChar(pattern[p]) !=
                                                          PlatformTextLowerChar(name[n]))) {
            return false;
        }
        ++p;
        ++n;
    }
    return n == name.size();
}

// The entries of an open folder that pattern names (see
// PlatformFilesDeleteMatching).
std::vector<std::string> namedEntries(DIR* dir, const std::string& pattern) {
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && PlatformFilesMatch(pattern, name)) {
            names.push_back(name);
        }
    }
    // Without wildcards the pattern names a single entry, yet several can match when they differ
    // only in case. The exact name is preferred, else the first one listed is kept, so one request
    // never deletes more than one file.
    if (pattern.find_first_of("*?") != std::string::npos || names.size() < 2) {
        return names;
    }
    for (const std::string& name : names) {
        if (name == pattern) {
            return {name};
        }
    }
    names.resize(1);
    return names;
}

} // namespace

std::string PlatformFilesResolve(const std::string& path) {
    std::string slashed = path;
    for (char& c : slashed) {
        if (c == '\\') {
            c = '/';
        }
    }
    // A path that exists as written is used as it is, which saves reading any folder.
    if (slashed.empty() || pathExists(slashed)) {
        return slashed;
    }
    // Walk the parts; the leading "/" (or "//") stays as it is.
    std::string result;
    size_t pos = 0;
    while (pos < slashed.size() && slashed[pos] == '/') {
        result += '/';
        ++pos;
    }
    // Stays true while the path so far exists. With folders data/maps, "Data\Maps\New.txt" becomes
    // "data/maps/New.txt": a last part found nowhere keeps the caller's spelling, ready for
    // creating. After a missing part the rest is copied unchanged, as nothing can exist below it.
    bool matching = true;
    while (pos < slashed.size()) {
        size_t end = slashed.find('/', pos);
        if (end == std::string::npos) {
            end = slashed.size();
        }
        std::string part = slashed.substr(pos, end - pos);
        if (matching && !part.empty() && part != "." && part != ".." &&
            !pathExists(result + part)) {
            part = findNoCase(result, part);
            matching = pathExists(result + part);
        }
        result += part;
        if (end < slashed.size()) {
            result += '/';
        }
        pos = end + 1;
    }
    return result;
}

bool PlatformFilesExists(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to a regular file counts as a file here, while a folder, a
    // device or a dangling link does not.
    return !path.empty() && stat(PlatformFilesResolve(path).c_str(), &info) == 0 &&
           S_ISREG(info.st_mode);
}

bool PlatformFilesFolderExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(PlatformFilesResolve(path).c_str(), &info) == 0 &&
           S_ISDIR(info.st_mode);
}

bool PlatformFilesEntryExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && lstat(PlatformFilesResolve(path).c_str(), &info) == 0;
}

bool PlatformFilesRealFolderExists(const std::string& path) {
    struct stat info {};
    return !path.empty() &&
           lstat(withoutTrailingSlashes(PlatformFilesResolve(path)).c_str(), &info) == 0 &&
           S_ISDIR(info.st_mode);
}

bool PlatformFilesCreateFolder(const std::string& path) {
    if (PlatformFilesFolderExists(path)) {
        return true;
    }
    const std::string target = withoutTrailingSlashes(PlatformFilesResolve(path));
    // Makes only the last part: a missing parent folder is an error. The process's umask reduces
    // the 0777 permissions.
    if (mkdir(target.c_str(), 0777) != 0) {
        PlatformErrorSetCode(errno);
        return false;
    }
    return true;
}

bool PlatformFilesDelete(const std::string& path) {
    if (!PlatformFilesExists(path)) {
        return false;
    }
    // For a link this removes the link and leaves the file it points to.
    if (unlink(PlatformFilesResolve(path).c_str()) != 0) {
        PlatformErrorSetCode(errno);
        return false;
    }
    return true;
}

bool PlatformFilesDeleteDanglingLink(const std::string& path) {
    const std::string resolved = PlatformFilesResolve(path);
    struct stat info {};
    // The order matters: lstat shows that the entry is a link, then stat must fail, and errno is
    // that failure's reason. Only a missing target, a non-folder on the way or a loop of links
    // counts as dangling; with another error, such as denied access, the target may well exist.
    if (resolved.empty() || lstat(resolved.c_str(), &info) != 0 || !S_ISLNK(info.st_mode) ||
        stat(resolved.c_str(), &info) == 0 ||
        (errno != ENOENT && errno != ENOTDIR && errno != ELOOP)) {
        return false;
    }
    if (unlink(resolved.c_str()) != 0) {
        PlatformErrorSetCode(errno);
        return false;
    }
    return true;
}

bool PlatformFilesRemoveFolder(const std::string& path) {
    // rmdir removes only an empty folder; one with entries fails and its error code is recorded.
    if (rmdir(PlatformFilesResolve(path).c_str()) != 0) {
        PlatformErrorSetCode(errno);
        return false;
    }
    return true;
}

std::FILE* PlatformFilesOpen(const std::string& path, const char* mode) {
    const std::string resolved = PlatformFilesResolve(path);
    struct stat info {};
    // A folder opens for reading on Linux; the system treats it as no file.
    if (stat(resolved.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        PlatformErrorSetCode(EISDIR);
        return nullptr;
    }
    // Close-on-exec: a program we start inherits none of our files.
    const std::string closeOnExec = std::string(mode) + "e";
    std::FILE* file = std::fopen(resolved.c_str(), closeOnExec.c_str());
    if (file == nullptr) {
        PlatformErrorSetCode(errno);
    }
    return file;
}

fileWriteResult PlatformFilesWriteText(const std::string& path, const std::string& bytes,
                                       bool create) {
    const std::string resolved = PlatformFilesResolve(path);
    struct stat info {};
    if (lstat(resolved.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return fileWriteResult::refused;
    }
    // O_NOFOLLOW makes open fail on a link, and O_NONBLOCK keeps it from waiting on a FIFO. With
    // create the old content is replaced; without it the bytes are appended and an absent file is
    // reported as missing.
    const int flags =
        O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT | O_TRUNC : O_APPEND);
    const int fd = open(resolved.c_str(), flags, 0666);
    if (fd < 0) {
        PlatformErrorSetCode(errno);
        // ELOOP: a link; ENXIO: a FIFO with no reader; both took the name
        // after the check.
        if (errno == ELOOP || errno == ENXIO) {
            return fileWriteResult::refused;
        }
        return errno == ENOENT ? fileWriteResult::missing : fileWriteResult::failed;
    }
    fileWriteResult result = fileWriteResult::written;
    // Checks the opened file itself, since the name may have changed hands between lstat and open.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result = fileWriteResult::refused;
    }
    if (result == fileWriteResult::written && !PlatformFilesWriteAll(fd, bytes)) {
        result = fileWriteResult::failed;
    }
    close(fd);
    return result;
}

bool PlatformFilesWriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than offered: if 6 of 10 go out, the next round offers the
        // last 4 from offset 6. An interrupted call adds nothing and is repeated.
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno != EINTR) {
            PlatformErrorSetCode(errno);
            return false;
        }
        done += put > 0 ? static_cast<size_t>(put) : 0;
    }
    return true;
}

int64_t PlatformFilesSizeOf(std::FILE* file) {
    struct stat info {};
    // The size comes from the system, so bytes still in the stream's own write buffer are not
    // counted.
    if (file == nullptr || fstat(fileno(file), &info) != 0) {
        return -1;
    }
    return static_cast<int64_t>(info.st_size);
}

std::vector<std::string> PlatformFilesList(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    const std::string resolved = PlatformFilesResolve(folder);
    DIR* dir = opendir(resolved.empty() ? "." : resolved.c_str());
    if (dir == nullptr) {
        return names;
    }
    // Names come in the folder's own order, unsorted, and include subfolders. An unreadable folder
    // gives the same empty list as one without matches.
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && PlatformFilesMatch(pattern, name)) {
            names.push_back(name);
        }
    }
    closedir(dir);
    return names;
}

bool PlatformFilesMatch(const std::string& pattern, const std::string& name) {
    return matchFrom(pattern, 0, name, 0);
}

int32_t PlatformFilesDeleteMatching(const std::string& folder, const std::string& pattern) {
    if (folder.empty()) {
        return -1;
    }
    const std::string resolved = withoutTrailingSlashes(PlatformFilesResolve(folder));
    const int fd = open(resolved.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        PlatformErrorSetCode(errno);
        return -1;
    }
    // On success the stream owns fd, which closedir later closes; only the failure path closes it
    // directly. fd stays usable for the calls below until then.
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        PlatformErrorSetCode(errno);
        close(fd);
        return -1;
    }
    int32_t deleted = 0;
    // The names are gathered before the first deletion, so the folder does not change while it is
    // being listed. Links are removed themselves, not their targets; an entry that cannot be
    // deleted is skipped and not counted.
    for (const std::string& name : namedEntries(dir, pattern)) {
        // unlinkat without AT_REMOVEDIR refuses a folder that took the
        // name after the check.
        struct stat info {};
        if (fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) &&
            unlinkat(fd, name.c_str(), 0) == 0) {
            ++deleted;
        }
    }
    closedir(dir);
    return deleted;
}
