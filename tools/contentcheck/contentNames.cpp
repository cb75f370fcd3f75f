// contentNames: the names held by Level.lev files.
#include "tools/contentcheck/contentcheck.h"

#include <fstream>

namespace {

std::string Trim(const std::string& text)
{
    size_t first = 0, last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    return text.substr(first, last - first);
}

} // namespace

std::vector<namedContent> ContentLevelNames(const std::filesystem::path& file)
{
    std::vector<namedContent> names;
    std::ifstream in(file, std::ios::binary);
    std::string line, section;
    for (int32_t number = 1; std::getline(in, line); ++number) {
        line = Trim(line);
        if (line.empty() || line[0] == '!') continue;
        if (line[0] == '#') {
            section = line.substr(1);
            continue;
        }
        size_t blank = line.find(' ');
        if (blank == std::string::npos) continue;
        std::string key = line.substr(0, blank), value = line.substr(blank + 1);
        std::string where = file.string() + ":" + std::to_string(number);
        if (section == "textures") names.push_back({value, where});
        if (section == "footsteps") names.push_back({"Bin\\Sounds\\" + value, where});
        if (section == "properties" && key == "music") names.push_back({"Bin\\Music\\" + value, where});
    }
    return names;
}
