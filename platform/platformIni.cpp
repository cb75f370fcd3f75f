// platformIni: the parsed files kept between reads, the locked, whole
// rewrites of a group of writes, and the temporaries that killed rewrites
// leave. Depends on platformIniDocument, and on platformFiles for the path
// mapping.
#include "platform/platformIni.h"

#include "platform/platformError.h"
#include "platform/platformFiles.h"
#include "platform/platformIniDocument.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using platformIniInternal::iniDocument;

// What tells one content of a file from another without reading it.
struct fileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
};

struct parsedFile {
    std::string path;
    bool present = false;
    fileStamp stamp;
    std::unique_ptr<iniDocument> document;
};

struct pendingWrite {
    std::string section;
    std::string key;
    std::string value;
};

struct writeGroup {
    bool open = false;
    // The file as the group found it, with the group's writes applied.
    parsedFile file;
    std::vector<pendingWrite> writes;
};

// A few files are read in a run (the user's copy, the program's copy).
constexpr size_t cachedFiles = 4;
// A lock held longer than this is another program's that will not let go:
// a quit must not hang on it.
constexpr std::chrono::milliseconds lockLimit{3000};
constexpr std::chrono::milliseconds lockPoll{10};
// Temporaries are the file's name, a dot and this many hex digits.
constexpr size_t temporaryDigits = 16;
std::vector<parsedFile> cache;
writeGroup group;

fileStamp stampOf(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

bool sameStamp(const fileStamp& a, const fileStamp& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
}

class descriptor {
  public:
    explicit descriptor(int fd) : fd_(fd) {}
    ~descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    descriptor(const descriptor&) = delete;
    descriptor& operator=(const descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

bool readAll(int fd, std::string& bytes) {
    bytes.clear();
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got == 0) {
            return true;
        }
        if (got < 0 && errno != EINTR) {
            PlatformErrorSetCode(errno);
            return false;
        }
        if (got > 0) {
            bytes.append(chunk, static_cast<size_t>(got));
        }
    }
}

// The file read afresh from an open descriptor of a regular file.
parsedFile parse(const std::string& path, int fd, const struct stat& info) {
    parsedFile file{path, false, stampOf(info), nullptr};
    std::string bytes;
    if (readAll(fd, bytes)) {
        file.present = true;
        file.document = std::make_unique<iniDocument>(std::move(bytes));
    }
    return file;
}

parsedFile missing(const std::string& path) {
    return {path, false, {}, std::make_unique<iniDocument>(std::string())};
}

// A FIFO or device is opened without waiting and then refused.
int openRegular(const std::string& path, int flags, struct stat& info) {
    const int fd = open(path.c_str(), flags | O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        PlatformErrorSetCode(errno);
        return -1;
    }
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        PlatformErrorSet("\"" + path + "\" is not a regular file");
        close(fd);
        return -1;
    }
    return fd;
}

// The kept file when its stamp still matches, else the file read afresh.
parsedFile& current(const std::string& path) {
    struct stat info {};
    const bool regular = stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    for (size_t i = 0; i < cache.size(); ++i) {
        if (cache[i].path == path && regular == cache[i].present &&
            (!regular || sameStamp(cache[i].stamp, stampOf(info)))) {
            std::rotate(cache.begin(), cache.begin() + static_cast<std::ptrdiff_t>(i),
                        cache.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return cache.front();
        }
    }
    std::erase_if(cache, [&](const parsedFile& file) { return file.path == path; });
    parsedFile file = missing(path);
    if (regular) {
        const descriptor fd(openRegular(path, 0, info));
        if (fd.get() >= 0) {
            file = parse(path, fd.get(), info);
        }
    }
    cache.insert(cache.begin(), std::move(file));
    if (cache.size() > cachedFiles) {
        cache.pop_back();
    }
    return cache.front();
}

void keep(parsedFile file) {
    std::erase_if(cache, [&](const parsedFile& kept) { return kept.path == file.path; });
    cache.insert(cache.begin(), std::move(file));
    if (cache.size() > cachedFiles) {
        cache.pop_back();
    }
}

void apply(iniDocument& document, const pendingWrite& entry) {
    document.write(entry.section, entry.key, entry.value);
}

// The exclusive lock of an open file, waited for up to lockLimit;
// EWOULDBLOCK past it.
bool lock(int fd) {
    const auto deadline = std::chrono::steady_clock::now() + lockLimit;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            PlatformErrorSetCode(errno);
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            PlatformErrorSetCode(EWOULDBLOCK);
            return false;
        }
        std::this_thread::sleep_for(lockPoll);
    }
    return true;
}

bool sameEntry(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A new file beside path, with a name no one else holds; mode 0666 less
// the umask, as any new file gets. It is locked for as long as it is open,
// which tells it from one a killed writer left. A remover may have taken
// the name between its creation and the lock: then it is made again.
int createTemporary(const std::string& path, std::string& name) {
    static uint64_t counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const uint64_t unique =
            static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) *
                31 +
            static_cast<uint64_t>(getpid()) * 1000003 + ++counter;
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%0*llx", static_cast<int>(temporaryDigits),
                      static_cast<unsigned long long>(unique));
        name = path + suffix;
        const int fd =
            open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            PlatformErrorSetCode(errno);
            return -1;
        }
        struct stat opened {};
        struct stat named {};
        if (!lock(fd)) {
            close(fd);
            return -1;
        }
        if (fstat(fd, &opened) == 0 && lstat(name.c_str(), &named) == 0 &&
            sameEntry(opened, named)) {
            return fd;
        }
        close(fd);
    }
    PlatformErrorSetCode(EEXIST);
    return -1;
}

bool isTemporaryOf(const std::string& base, const std::string& name) {
    if (name.size() != base.size() + 1 + temporaryDigits ||
        name.compare(0, base.size(), base) != 0 || name[base.size()] != '.') {
        return false;
    }
    for (size_t i = base.size() + 1; i < name.size(); ++i) {
        const char c = name[i];
        if ((c < '0' || c > '9') && (c < 'a' || c > 'f')) {
            return false;
        }
    }
    return true;
}

// A temporary goes only while this process holds its lock and the name
// still names what was locked: its writer is gone, and no rename moved it.
void removeIfStale(int folder, const std::string& name) {
    const descriptor fd(
        openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    struct stat named {};
    if (fd.get() >= 0 && fstat(fd.get(), &opened) == 0 && S_ISREG(opened.st_mode) &&
        flock(fd.get(), LOCK_EX | LOCK_NB) == 0 &&
        fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameEntry(opened, named)) {
        unlinkat(folder, name.c_str(), 0);
    }
}

void removeStaleTemporaries(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd < 0 ? nullptr : fdopendir(fd);
    if (dir == nullptr) {
        if (fd >= 0) {
            close(fd);
        }
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        if (isTemporaryOf(base, entry->d_name)) {
            names.emplace_back(entry->d_name);
        }
    }
    for (const std::string& name : names) {
        removeIfStale(fd, name);
    }
    closedir(dir);
}

// A file its owner made read-only, or one this process may not write, is a
// refusal: it is never replaced through the folder's write permission. The
// owner's bit is asked as well, as it refuses nothing to root.
bool mayReplace(const std::string& path, const struct stat& info) {
    if ((info.st_mode & S_IWUSR) == 0 || faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        PlatformErrorSetCode(EACCES);
        return false;
    }
    return true;
}

enum class putResult { done, failed, raced };

// Writes bytes whole under a temporary name, then puts it in place: over
// the old file, or, for a new one, only while the name is still free. A
// new file that cannot take the old one's owner, group and mode would hand
// the file to this user: then nothing is put in place.
putResult put(const std::string& path, const std::string& bytes, const struct stat* old,
              fileStamp& stamp) {
    std::string temporary;
    const descriptor fd(createTemporary(path, temporary));
    if (fd.get() < 0) {
        return putResult::failed;
    }
    // Owner first: a change of owner clears set-id bits of the mode.
    if (old != nullptr && (fchown(fd.get(), old->st_uid, old->st_gid) != 0 ||
                           fchmod(fd.get(), old->st_mode & 07777) != 0)) {
        PlatformErrorSetCode(errno);
        unlink(temporary.c_str());
        return putResult::failed;
    }
    bool placed = PlatformFilesWriteAll(fd.get(), bytes);
    bool raced = false;
    if (placed && old != nullptr) {
        placed = rename(temporary.c_str(), path.c_str()) == 0;
    } else if (placed) {
        placed = link(temporary.c_str(), path.c_str()) == 0;
        raced = !placed && errno == EEXIST;
    }
    if (!placed && !raced) {
        PlatformErrorSetCode(errno);
    }
    if (old == nullptr || !placed) {
        unlink(temporary.c_str());
    }
    struct stat info {};
    if (placed && fstat(fd.get(), &info) == 0) {
        stamp = stampOf(info);
    }
    return placed ? putResult::done : (raced ? putResult::raced : putResult::failed);
}

// The group's writes on the file as it is now, held under the file's lock.
// A file replaced while waiting for the lock is opened again; one created by
// another writer after it was found missing is merged into as well.
iniWriteResult commit(writeGroup& writes) {
    const std::string path = writes.file.path;
    for (;;) {
        struct stat info {};
        const descriptor fd(openRegular(path, O_NOFOLLOW, info));
        if (fd.get() < 0 && PlatformErrorGetCode() != ENOENT) {
            return iniWriteResult::refused;
        }
        parsedFile file;
        if (fd.get() >= 0) {
            if (!lock(fd.get())) {
                return PlatformErrorGetCode() == EWOULDBLOCK ? iniWriteResult::locked
                                                             : iniWriteResult::refused;
            }
            struct stat named {};
            if (lstat(path.c_str(), &named) != 0 || !sameEntry(named, info) ||
                fstat(fd.get(), &info) != 0) {
                continue;
            }
            if (!mayReplace(path, info)) {
                return iniWriteResult::refused;
            }
            if (writes.file.present && sameStamp(writes.file.stamp, stampOf(info))) {
                file = std::move(writes.file);
            } else {
                file = parse(path, fd.get(), info);
                if (!file.present) {
                    return iniWriteResult::refused;
                }
                for (const pendingWrite& entry : writes.writes) {
                    apply(*file.document, entry);
                }
            }
        } else if (!writes.file.present) {
            file = std::move(writes.file);
        } else {
            file = missing(path);
            for (const pendingWrite& entry : writes.writes) {
                apply(*file.document, entry);
            }
        }
        const std::string bytes = file.document->bytes();
        const putResult result = put(path, bytes, fd.get() >= 0 ? &info : nullptr, file.stamp);
        if (result == putResult::raced) {
            // Another writer made the file meanwhile: write into theirs.
            writes.file = missing(path);
            writes.file.present = true;
            continue;
        }
        if (result == putResult::failed) {
            return iniWriteResult::refused;
        }
        file.present = true;
        if (file.document->stale()) {
            file.document = std::make_unique<iniDocument>(bytes);
        }
        keep(std::move(file));
        removeStaleTemporaries(path);
        return iniWriteResult::written;
    }
}

} // namespace

std::string PlatformIniRead(const std::string& path, const std::string& section,
                            const std::string& key, const std::string& defaultValue) {
    const std::string resolved = PlatformFilesResolve(path);
    iniDocument& document = group.open && group.file.path == resolved ? *group.file.document
                                                                      : *current(resolved).document;
    return document.read(section, key).value_or(defaultValue);
}

bool PlatformIniWrite(const std::string& path, const std::string& section, const std::string& key,
                      const std::string& value) {
    const bool single = !group.open;
    if (single) {
        PlatformIniWriteBegin(path, "");
    } else if (group.file.path != PlatformFilesResolve(path)) {
        PlatformErrorSetCode(EBUSY);
        return false;
    }
    group.writes.push_back({section, key, value});
    apply(*group.file.document, group.writes.back());
    if (group.file.document->stale()) {
        group.file.document = std::make_unique<iniDocument>(group.file.document->bytes());
    }
    return !single || PlatformIniWriteEnd() == iniWriteResult::written;
}

void PlatformIniWriteBegin(const std::string& path, const std::string& seedPath) {
    const std::string resolved = PlatformFilesResolve(path);
    // The group takes the kept file over; it comes back when the rewrite is
    // done, and is read afresh after a refused one.
    parsedFile found = std::move(current(resolved));
    cache.erase(cache.begin());
    if (!found.present && !seedPath.empty()) {
        found.document = std::make_unique<iniDocument>(
            current(PlatformFilesResolve(seedPath)).document->bytes());
    }
    group.open = true;
    group.writes.clear();
    group.file = std::move(found);
}

iniWriteResult PlatformIniWriteEnd() {
    if (!group.open) {
        return iniWriteResult::written;
    }
    const iniWriteResult result = group.writes.empty() ? iniWriteResult::written : commit(group);
    group = writeGroup{};
    return result;
}

void PlatformIniRemoveStaleTemporaries(const std::string& path) {
    removeStaleTemporaries(PlatformFilesResolve(path));
}
