// platformIniDocument: splitting a settings file into lines and sections,
// finding keys, editing lines and putting the bytes back together.
#include "platform/platformIniDocument.h"

#include "platform/platformText.h"

namespace platformIniInternal {

namespace {

constexpr size_t maxValue = 2047;
constexpr std::string_view lineEnd = "\r\n";

// Gives an empty view when the text holds nothing but blanks and tabs; without that early return,
// last would be npos and the length below would be meaningless.
std::string_view trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A "[name]" line; the name runs to the last "]", and a line with no "]"
// is no header, as the profile functions read them.
bool sectionName(std::string_view text, std::string_view& name) {
    const std::string_view trimmed = trim(text);
    if (trimmed.empty() || trimmed[0] != '[') {
        return false;
    }
    const size_t close = trimmed.rfind(']');
    if (close == std::string_view::npos) {
        return false;
    }
    // The "[" at index 0 means close is at least 1, so close - 1 cannot wrap. "[ a]b ] x" has its
    // last "]" at 6 and yields "a]b"; "[]" yields an empty name.
    name = trim(trimmed.substr(1, close - 1));
    return true;
}

// The trimmed key and value of a "key=value" line; false for other lines.
bool keyValue(std::string_view text, std::string_view& key, std::string_view& value) {
    // The first "=" splits the line: "a=b=c" is key "a" with value "b=c", and "=x" has an empty
    // key.
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return false;
    }
    key = trim(text.substr(0, equals));
    value = trim(text.substr(equals + 1));
    return true;
}

// Strips one pair only, and blanks inside the quotes survive because trimming came earlier. The
// size test keeps a lone quote character from counting as its own partner.
std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The position in this table is the ending kind that iniLine stores in its two low bits, so it can
// hold no more than four entries.
constexpr std::string_view endings[] = {"", "\n", "\r\n", "\r"};

// CR LF, LF and CR alone each end a line; calls line(text, ending) for each.
template <typename Visit>
void eachLine(std::string_view bytes, Visit line) {
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') {
            ++end;
        }
        // The last line has no ending. Bytes that finish with a line end stop the loop instead, so
        // no extra empty line is reported.
        if (end == bytes.size()) {
            line(bytes.substr(start), std::string_view());
            break;
        }
        // compare clamps its range to the bytes left, so a CR as the very last byte compares
        // unequal to CR LF and counts as one.
        const size_t endingSize = bytes.compare(end, 2, lineEnd) == 0 ? 2 : 1;
        line(bytes.substr(start, end - start), bytes.substr(end, endingSize));
        start = end + endingSize;
    }
}

} // namespace

// Folds each character before mixing it in, so that names which noCaseEqual treats as equal hash
// alike, as the maps require. The unsigned cast keeps bytes above 127 from sign-extending over the
// whole hash.
size_t noCaseHash::operator()(std::string_view text) const {
    size_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(PlatformTextLowerChar(c))) * 1099511628211ull;
    }
    return hash;
}

bool noCaseEqual::operator()(std::string_view a, std::string_view b) const {
    return PlatformTextEqualNoCase(a, b);
}

// Keeps a pointer, not a copy: the text must outlive the line, which is why it comes from
// original_ or through keep(). A 5-byte text ending in CR LF packs as 5 << 2 | 2 = 22.
iniLine::iniLine(std::string_view text, std::string_view ending)
    : data_(text.data()), packed_(static_cast<uint64_t>(text.size()) << 2) {
    setEnding(ending);
}

std::string_view iniLine::ending() const { return endings[packed_ & 3]; }

// The ending must equal one of the table's four entries, since the search has no other stop. The
// length bits are left as they are.
void iniLine::setEnding(std::string_view ending) {
    uint64_t kind = 0;
    while (endings[kind] != ending) {
        ++kind;
    }
    packed_ = (packed_ & ~uint64_t{3}) | kind;
}

iniDocument::iniDocument(std::string bytes) : original_(std::move(bytes)) {
    // Counted first, so each run's lines are allocated once.
    std::vector<size_t> counts{0};
    // counts[0] is for the lines ahead of the first header. Both passes must split runs by the
    // same sectionName test, or the index at below would run out of step with sections_.
    eachLine(original_, [&](std::string_view text, std::string_view) {
        std::string_view name;
        if (sectionName(text, name)) {
            counts.push_back(0);
        } else {
            ++counts.back();
        }
    });
    sections_.resize(counts.size());
    for (size_t i = 0; i < counts.size(); ++i) {
        sections_[i].lines.reserve(counts[i]);
    }
    size_t at = 0;
    eachLine(original_, [&](std::string_view text, std::string_view ending) {
        std::string_view name;
        if (sectionName(text, name)) {
            sections_[++at].header = iniLine(text, ending);
            // Keeps the first run of a repeated name. Later runs stay in sections_, so bytes()
            // still puts them out, but no lookup reaches them. Lines ahead of the first header
            // have no name here either.
            names_.try_emplace(name, at);
            return;
        }
        iniSection& section = sections_[at];
        section.lines.emplace_back(text, ending);
        // The same test for a key line as keyValue makes. For the lines "a=1", "", "b=2", ""
        // afterLastKey ends as 3, so a new key goes above the trailing blank line.
        if (text.find('=') != std::string_view::npos) {
            section.afterLastKey = section.lines.size();
        }
    });
}

// The view stays good while further texts are added, even for short strings that hold their bytes
// inside the string object, because the deque leaves its elements in place.
std::string_view iniDocument::keep(std::string text) {
    return written_.emplace_back(std::move(text));
}

// The pointer goes into sections_, so it is good only until write() appends a section.
iniSection* iniDocument::findSection(const std::string& name) {
    const auto found = names_.find(trim(name));
    return found == names_.end() ? nullptr : &sections_[found->second];
}

void iniDocument::index(iniSection& section) {
    if (section.indexed) {
        return;
    }
    section.indexed = true;
    // Lines from afterLastKey on hold no "=", so the scan can stop there. try_emplace lets the
    // first of several equal keys win.
    for (size_t i = 0; i < section.afterLastKey; ++i) {
        std::string_view key;
        std::string_view value;
        if (keyValue(section.lines[i].text(), key, value)) {
            section.keys.try_emplace(key, i);
        }
    }
}

std::optional<std::string> iniDocument::read(const std::string& section, const std::string& key) {
    iniSection* found = findSection(section);
    if (found == nullptr) {
        return std::nullopt;
    }
    index(*found);
    const auto line = found->keys.find(trim(key));
    if (line == found->keys.end()) {
        return std::nullopt;
    }
    std::string_view name;
    std::string_view value;
    keyValue(found->lines[line->second].text(), name, value);
    // Quotes come off before the cut, so they do not count towards the limit.
    return std::string(unquote(value).substr(0, maxValue));
}

void iniDocument::write(const std::string& section, const std::string& key,
                        const std::string& value) {
    const iniLine keyLine(keep(std::string(trim(key)) + "=" + value), lineEnd);
    std::string_view header;
    // Key "[a" with value "b]" makes the line "[a=b]", which a parse takes for a header. Once set,
    // the flag stays set for the life of the document.
    stale_ = stale_ || sectionName(keyLine.text(), header) ||
             (section + key + value).find_first_of("\r\n") != std::string::npos;
    iniSection* found = findSection(section);
    if (found != nullptr) {
        index(*found);
        const auto line = found->keys.find(trim(key));
        if (line != found->keys.end()) {
            found->lines[line->second] = keyLine;
            return;
        }
        const size_t at = found->afterLastKey;
        // With no key in the section the new line goes right under the header, which exists
        // because names_ lists only runs that a header opened.
        iniLine& previous = at > 0 ? found->lines[at - 1] : *found->header;
        // Only the file's last line can lack an ending; without one, the new key would run on in
        // the same line.
        if (previous.ending().empty()) {
            previous.setEnding(lineEnd);
        }
        // The lines that shift down hold no keys, so the indexes already in keys stay right.
        found->lines.insert(found->lines.begin() + static_cast<std::ptrdiff_t>(at), keyLine);
        // Indexed under the text before the first "=", as a parse would: key "a=b" is entered as
        // "a", and an earlier "a" keeps its place.
        found->keys.try_emplace(trim(keyLine.text().substr(0, keyLine.text().find('='))), at);
        found->afterLastKey = at + 1;
        return;
    }
    iniSection& last = sections_.back();
    // Null only when the document is empty; then the new header needs no line end ahead of it.
    iniLine* previous =
        !last.lines.empty() ? &last.lines.back() : (last.header ? &*last.header : nullptr);
    if (previous != nullptr && previous->ending().empty()) {
        previous->setEnding(lineEnd);
    }
    // May reallocate sections_, so last and previous must not be used from here on.
    iniSection& added = sections_.emplace_back();
    // Appended rather than "[" + string, of which g++ 12 warns falsely (-Wrestrict).
    std::string bracketed = "[";
    bracketed.append(trim(section)).append("]");
    added.header = iniLine(keep(std::move(bracketed)), lineEnd);
    added.lines.push_back(keyLine);
    added.afterLastKey = 1;
    std::string_view name;
    sectionName(added.header->text(), name);
    // The name views the kept header text, not the caller's string, so the map's key lives as long
    // as the document.
    names_.try_emplace(name, sections_.size() - 1);
}

// Sums the sizes first so that the output is allocated once. Each line goes out with its own
// ending, which keeps mixed line ends in untouched lines.
std::string iniDocument::bytes() const {
    size_t size = 0;
    for (const iniSection& section : sections_) {
        if (section.header) {
            size += section.header->text().size() + section.header->ending().size();
        }
        for (const iniLine& line : section.lines) {
            size += line.text().size() + line.ending().size();
        }
    }
    std::string out;
    out.reserve(size);
    for (const iniSection& section : sections_) {
        if (section.header) {
            out.append(section.header->text()).append(section.header->ending());
        }
        for (const iniLine& line : section.lines) {
            out.append(line.text()).append(line.ending());
        }
    }
    return out;
}

} // namespace platformIniInternal
