// platformIniDocument: a settings file parsed once into sections of lines
// that view the bytes read, with a lazy key index and in-place edits, so
// reads and writes cost no more than the lines they touch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platformIniInternal {

// Hash and equality of names without ASCII case.
struct noCaseHash {
    size_t operator()(std::string_view text) const;
};
struct noCaseEqual {
    bool operator()(std::string_view a, std::string_view b) const;
};

// One line: its text and its own ending ("\r\n", "\n", "\r" or none), in
// 16 bytes, as a file of millions of short lines holds millions of them.
class iniLine {
  public:
    iniLine(std::string_view text, std::string_view ending);
    std::string_view text() const { return {data_, static_cast<size_t>(packed_ >> 2)}; }
    std::string_view ending() const;
    void setEnding(std::string_view ending);

  private:
    const char* data_;
    // Length << 2 | ending kind.
    uint64_t packed_;
};

// A run of lines that a header opens; the first run of a file has none.
struct iniSection {
    std::optional<iniLine> header;
    std::vector<iniLine> lines;
    // Trimmed key -> index of its first line; built at the first lookup.
    std::unordered_map<std::string_view, size_t, noCaseHash, noCaseEqual> keys;
    bool indexed = false;
    // Index of the last key line + 1; 0 when the run holds no key.
    size_t afterLastKey = 0;
};

class iniDocument {
  public:
    explicit iniDocument(std::string bytes);
    iniDocument(const iniDocument&) = delete;
    iniDocument& operator=(const iniDocument&) = delete;

    // The unquoted value (at most 2047 bytes), or nothing when the section
    // or key is missing.
    std::optional<std::string> read(const std::string& section, const std::string& key);
    // Replaces the key's line, else adds it after the section's last key,
    // else appends the section.
    void write(const std::string& section, const std::string& key, const std::string& value);
    std::string bytes() const;
    // True after a write whose line would read back otherwise (a line break
    // in a name or value, a key that reads as a header): the lines kept no
    // longer match bytes(), which must be parsed afresh.
    bool stale() const { return stale_; }

  private:
    std::string_view keep(std::string text);
    iniSection* findSection(const std::string& name);
    void index(iniSection& section);

    std::string original_;
    // Texts of written lines; a deque never moves what it holds.
    std::deque<std::string> written_;
    std::vector<iniSection> sections_;
    // Trimmed section name -> index of its first run.
    std::unordered_map<std::string_view, size_t, noCaseHash, noCaseEqual> names_;
    bool stale_ = false;
};

} // namespace platformIniInternal
