// qzaBuilder: makes .qza archive bytes for tests and fuzz seeds. By default
// a well-formed archive: magic, version 1, the true count, one header per
// entry (H = 10), then the entries' bytes in order. Knobs bend each field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct qzaEntry {
    std::string name;
    std::string bytes;
    // Header length byte; (H - 10) mod 256 extra bytes follow the fields.
    uint8_t headerLength = 10;
    // Raw offset and size written in the header instead of the true ones.
    std::optional<uint32_t> offset;
    std::optional<uint32_t> size;
};

class QzaBuilder {
  public:
    QzaBuilder& add(const std::string& name, const std::string& bytes);
    QzaBuilder& add(const qzaEntry& entry);
    QzaBuilder& magic(const std::string& text);
    QzaBuilder& version(uint16_t value);
    // The entry count field instead of the number of entries added.
    QzaBuilder& count(int32_t value);
    // Cuts the archive after this many bytes.
    QzaBuilder& truncate(size_t length);

    std::string build() const;
    // Absolute position of entry i's bytes in build().
    uint32_t dataOffset(size_t i) const;
    // Byte position of entry i's header in build().
    size_t headerOffset(size_t i) const;

  private:
    std::vector<qzaEntry> entries_;
    std::string magic_ = "QZARC";
    uint16_t version_ = 1;
    std::optional<int32_t> count_;
    std::optional<size_t> truncate_;
};
