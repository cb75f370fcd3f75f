// platformIni: an INI file engine with the Windows profile-string rules:
// section and key names compare without ASCII case; names and values are
// trimmed of blanks and tabs; one pair of enclosing quotes is stripped; the
// first matching section, and in it the first matching key, wins. A header
// is a "[" line with a "]"; its name runs to the last "]". CR LF, LF and
// CR alone end lines.
#pragma once

#include <string>

// The value of key in section of the file at path, at most 2047 bytes, or
// defaultValue when the file, section or key is missing or the path names
// no regular file. A key present with an empty value reads as empty. The
// parsed file is kept until its size or modification time changes.
std::string PlatformIniRead(const std::string& path, const std::string& section,
                            const std::string& key, const std::string& defaultValue);

// Stores key=value: replaces the key's line in place, else adds the line
// after the section's last key, else appends the section. Written lines end
// in CR LF; every other line is kept byte for byte. Outside a group the file
// is rewritten at once; inside one the write is held (and read back) until
// the group ends. False when the file system refuses; never throws.
bool PlatformIniWrite(const std::string& path, const std::string& section, const std::string& key,
                      const std::string& value);

// What a group's rewrite came to.
enum class iniWriteResult {
    written,
    // The file system or the file refused it (errno in platformError).
    refused,
    // Another program held the file's lock past the wait's limit (a few
    // seconds), so nothing was written.
    locked,
};

// A group of writes to path, rewritten once at PlatformIniWriteEnd. When
// path is missing then, it starts as a copy of seedPath (when that is a
// regular file). The rewrite holds an advisory lock on the file, goes to a
// fresh temporary name beside it (path + "." + 16 hex digits, locked while
// it is written) and is renamed over it only when whole, keeping the file's
// mode, owner and group; so writers of several processes each keep the
// other's keys. path is never followed through a final link and must be a
// regular file; one without its owner's write permission, one that this
// process may not write, or one whose owner and group a new file of this
// process cannot take, is left as it is and the rewrite refused. A done
// rewrite removes the temporaries of path that no writer holds. One group
// at a time.
void PlatformIniWriteBegin(const std::string& path, const std::string& seedPath);
iniWriteResult PlatformIniWriteEnd();

// Deletes the temporaries beside path that rewrites ended midway (a kill)
// left behind; one that a running writer holds stays.
void PlatformIniRemoveStaleTemporaries(const std::string& path);
