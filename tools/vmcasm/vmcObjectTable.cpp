// The object dump beside each assembled script: a plain text table, one
// line per object, that tests read to find what to click by name.
#include "tools/vmcasm/vmcAssembler.h"

#include <sstream>

namespace {

const char* const header = "name\ttype\tdisplay\tleft\ttop\twidth\theight\tframe\timage";

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

bool Integer(const std::string& text, int32_t& value) {
    size_t used = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size();
}

} // namespace

std::string VmcObjectTableWrite(const std::vector<vmcObject>& objects) {
    std::ostringstream out;
    out << header << "\n";
    for (const vmcObject& o : objects) {
        out << o.name << "\t" << o.type << "\t" << o.display << "\t" << o.left << "\t" << o.top
            << "\t" << o.width << "\t" << o.height << "\t" << o.frame << "\t" << o.image << "\n";
    }
    return out.str();
}

bool VmcObjectTableRead(const std::string& text, std::vector<vmcObject>& objects) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != header) return false;
    objects.clear();
    while (std::getline(in, line)) {
        std::vector<std::string> f = Fields(line);
        vmcObject o;
        if (f.size() != 9 || !Integer(f[2], o.display) || !Integer(f[3], o.left) ||
            !Integer(f[4], o.top) || !Integer(f[5], o.width) || !Integer(f[6], o.height) ||
            !Integer(f[7], o.frame))
            return false;
        o.name = f[0];
        o.type = f[1];
        o.image = f[8];
        objects.push_back(o);
    }
    return true;
}
