// contentNames: the names held by Level.lev and .vmc files.
#include "tools/contentcheck/contentcheck.h"

#include <array>
#include <fstream>
#include <iterator>

// Collects content names from levels, by reading sections line by line, and from scripts, by
// searching the raw bytes. Both return each name with the place it was found, and keep repeats.
// ContentTrim prepares the level lines, and NamesContent decides which byte runs of a script count
// as names.
std::string ContentTrim(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    return text.substr(first, last - first);
}

namespace {

bool NamesContent(const std::string& text) {
    static const std::array<std::string, 6> extensions = {".bmp", ".gif", ".tga",
                                                          ".jpg", ".fot", ".mat"};
    if (text.find('\\') == std::string::npos) return false;
    for (unsigned char c : text) {
        if (c < 32 || c > 126) return false;
    }
    // The comparison is case-sensitive, and a bare extension is not a name.
    for (const std::string& extension : extensions) {
        if (text.size() > extension.size() && text.ends_with(extension)) return true;
    }
    return false;
}

} // namespace

std::vector<namedContent> ContentScriptNames(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<namedContent> names;
    // Every byte is tried as a length, so the script's layout need not be known: a byte 17
    // followed by "Bin\Sprites\a.tga" gives that name. The scan moves on by one byte even after a
    // match, and NamesContent weeds out chance runs.
    for (size_t at = 0; at < bytes.size(); ++at) {
        size_t length = static_cast<unsigned char>(bytes[at]);
        if (length == 0 || at + 1 + length > bytes.size()) continue;
        std::string text = bytes.substr(at + 1, length);
        if (NamesContent(text)) names.push_back({text, file.string()});
    }
    return names;
}

std::vector<namedContent> ContentLevelNames(const std::filesystem::path& file) {
    std::vector<namedContent> names;
    std::ifstream in(file, std::ios::binary);
    std::string line, section;
    // Counts blank and comment lines too, so the number in "file:line" is the one an editor shows.
    for (int32_t number = 1; std::getline(in, line); ++number) {
        line = ContentTrim(line);
        if (line.empty() || line[0] == '!') continue;
        if (line[0] == '#') {
            section = line.substr(1);
            continue;
        }
        size_t blank = line.find(' ');
        if (blank == std::string::npos) continue;
        // Only the first blank separates, so a value may itself contain blanks.
        std::string key = line.substr(0, blank), value = line.substr(blank + 1);
        std::string where = file.string() + ":" + std::to_string(number);
        if (section == "textures") names.push_back({value, where});
        if (section == "footsteps") names.push_back({"Bin\\Sounds\\" + value, where});
        if (section == "properties" && key == "music")
            names.push_back({"Bin\\Music\\" + value, where});
    }
    return names;
}
