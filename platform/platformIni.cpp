// platformIni: parsing and in-place rewriting of INI files. Depends on
// platformFiles for the path mapping.
#include "platform/platformIni.h"

#include "platform/platformError.h"
#include "platform/platformFiles.h"
#include "platform/platformText.h"

#include <cerrno>
#include <cstdio>
#include <vector>

namespace {

constexpr size_t maxValue = 2047;

// One line of the file with its own ending ("\n", "\r\n" or none).
struct iniLine {
    std::string text;
    std::string ending;
};

// Where a section and key stand: line indices, -1 for none.
struct iniPlace {
    long section = -1;
    long key = -1;
    long lastKey = -1;
};

bool readFile(const std::string& path, std::string& bytes) {
    std::FILE* file = PlatformFilesOpen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.append(chunk, got);
    }
    std::fclose(file);
    return true;
}

std::vector<iniLine> splitLines(const std::string& bytes) {
    std::vector<iniLine> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t newline = bytes.find('\n', start);
        const size_t end = newline == std::string::npos ? bytes.size() : newline;
        iniLine line{bytes.substr(start, end - start), newline == std::string::npos ? "" : "\n"};
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
            line.ending = "\r" + line.ending;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The section name of a "[name]" line; false for other lines.
bool sectionName(const std::string& text, std::string& name) {
    const std::string trimmed = trim(text);
    if (trimmed.empty() || trimmed[0] != '[') {
        return false;
    }
    const size_t close = trimmed.find(']');
    name = trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return true;
}

// The key and raw value of a "key=value" line; false for other lines.
bool keyValue(const std::string& text, std::string& key, std::string& value) {
    const size_t equals = text.find('=');
    if (equals == std::string::npos) {
        return false;
    }
    key = trim(text.substr(0, equals));
    value = trim(text.substr(equals + 1));
    return true;
}

iniPlace locate(const std::vector<iniLine>& lines, const std::string& section,
                const std::string& key) {
    iniPlace place;
    const std::string wantedSection = trim(section);
    const std::string wantedKey = trim(key);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string name;
        if (sectionName(lines[i].text, name)) {
            if (place.section >= 0) {
                break;
            }
            if (PlatformTextEqualNoCase(name, wantedSection)) {
                place.section = static_cast<long>(i);
            }
            continue;
        }
        std::string lineKey;
        std::string value;
        if (place.section >= 0 && keyValue(lines[i].text, lineKey, value)) {
            place.lastKey = static_cast<long>(i);
            if (place.key < 0 && PlatformTextEqualNoCase(lineKey, wantedKey)) {
                place.key = static_cast<long>(i);
            }
        }
    }
    return place;
}

std::string unquote(const std::string& value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    const std::string target = PlatformFilesResolve(path);
    const std::string temporary = target + ".new";
    std::FILE* file = PlatformFilesOpen(temporary, "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        PlatformErrorSetCode(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

std::string PlatformIniRead(const std::string& path, const std::string& section,
                            const std::string& key, const std::string& defaultValue) {
    std::string bytes;
    if (!readFile(path, bytes)) {
        return defaultValue;
    }
    const std::vector<iniLine> lines = splitLines(bytes);
    const iniPlace place = locate(lines, section, key);
    if (place.key < 0) {
        return defaultValue;
    }
    std::string lineKey;
    std::string value;
    keyValue(lines[static_cast<size_t>(place.key)].text, lineKey, value);
    value = unquote(value);
    return value.size() > maxValue ? value.substr(0, maxValue) : value;
}

bool PlatformIniWrite(const std::string& path, const std::string& section, const std::string& key,
                      const std::string& value) {
    std::string bytes;
    if (PlatformFilesExists(path) && !readFile(path, bytes)) {
        return false;
    }
    std::vector<iniLine> lines = splitLines(bytes);
    const iniPlace place = locate(lines, section, key);
    const iniLine keyLine{trim(key) + "=" + value, "\r\n"};
    if (place.key >= 0) {
        lines[static_cast<size_t>(place.key)] = keyLine;
    } else if (place.section >= 0) {
        const long after = place.lastKey >= 0 ? place.lastKey : place.section;
        iniLine& previous = lines[static_cast<size_t>(after)];
        if (previous.ending.empty()) {
            previous.ending = "\r\n";
        }
        lines.insert(lines.begin() + after + 1, keyLine);
    } else {
        if (!lines.empty() && lines.back().ending.empty()) {
            lines.back().ending = "\r\n";
        }
        lines.push_back({"[" + trim(section) + "]", "\r\n"});
        lines.push_back(keyLine);
    }
    std::string output;
    for (const iniLine& line : lines) {
        output += line.text + line.ending;
    }
    return writeFile(path, output);
}
