// platformIni: an INI file engine with the Windows profile-string rules:
// section and key names compare without ASCII case; names and values are
// trimmed of blanks and tabs; one pair of enclosing quotes is stripped; the
// first matching section, and in it the first matching key, wins.
#pragma once

#include <string>

// The value of key in section of the file at path, at most 2047 bytes, or
// defaultValue when the file, section or key is missing. A key present with
// an empty value reads as empty.
std::string PlatformIniRead(const std::string& path, const std::string& section,
                            const std::string& key, const std::string& defaultValue);
// Stores key=value: replaces the key's line in place, else adds the line
// after the section's last key, else appends the section. Written lines end
// in CR LF; every other line is kept byte for byte. The file is replaced
// whole (written beside it, then renamed), so a failed write leaves it as it
// was. False when the file system refuses; never throws.
bool PlatformIniWrite(const std::string& path, const std::string& section, const std::string& key,
                      const std::string& value);
