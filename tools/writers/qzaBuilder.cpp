// qzaBuilder: serialises the archive layout. Depends on littleEndian.h.
#include "tools/writers/qzaBuilder.h"

#include "tools/writers/littleEndian.h"

namespace {

// Stores entries and field overrides, and lays the archive out only when build() runs: magic,
// version, count, all headers, then all data. This helper gives the filler length for both build()
// and headerOffset(), wrapped to one byte: a header length of 10 gives 0, 12 gives 2 and 9 gives
// 255. Offsets follow from the entries present at the time of the call.
size_t extraBytes(const qzaEntry& entry) { return static_cast<uint8_t>(entry.headerLength - 10); }

} // namespace

QzaBuilder& QzaBuilder::add(const std::string& name, const std::string& bytes) {
    qzaEntry entry;
    entry.name = name;
    entry.bytes = bytes;
    return add(entry);
}

QzaBuilder& QzaBuilder::add(const qzaEntry& entry) {
    entries_.push_back(entry);
    return *this;
}

QzaBuilder& QzaBuilder::magic(const std::string& text) {
    magic_ = text;
    return *this;
}

QzaBuilder& QzaBuilder::version(uint16_t value) {
    version_ = value;
    return *this;
}

QzaBuilder& QzaBuilder::count(int32_t value) {
    count_ = value;
    return *this;
}

QzaBuilder& QzaBuilder::truncate(size_t length) {
    truncate_ = length;
    return *this;
}

// The 11 fixed bytes are header length 1, offset 4, size 4 and name length 2, and must match what
// build() writes. With the default magic, entry 0 is at 11; a five-letter name and no filler put
// entry 1 at 27. An i past the end gives the end of the headers.
size_t QzaBuilder::headerOffset(size_t i) const {
    size_t at = magic_.size() + 2 + 4;
    for (size_t k = 0; k < i && k < entries_.size(); ++k) {
        at += 11 + extraBytes(entries_[k]) + entries_[k].name.size();
    }
    return at;
}

// Counts the real bytes and ignores the offset, size and truncate settings. Adding an entry later
// moves the result, since its header goes before all data.
uint32_t QzaBuilder::dataOffset(size_t i) const {
    size_t at = headerOffset(entries_.size());
    for (size_t k = 0; k < i && k < entries_.size(); ++k) {
        at += entries_[k].bytes.size();
    }
    return static_cast<uint32_t>(at);
}

std::string QzaBuilder::build() const {
    std::string out = magic_;
    appendLittleEndian(out, version_, 2);
    appendLittleEndian(
        out, static_cast<uint32_t>(count_.value_or(static_cast<int32_t>(entries_.size()))), 4);
    for (size_t i = 0; i < entries_.size(); ++i) {
        const qzaEntry& entry = entries_[i];
        out += static_cast<char>(entry.headerLength);
        appendLittleEndian(out, entry.offset.value_or(dataOffset(i)), 4);
        appendLittleEndian(out, entry.size.value_or(static_cast<uint32_t>(entry.bytes.size())), 4);
        appendLittleEndian(out, static_cast<uint32_t>(entry.name.size()), 2);
        out.append(extraBytes(entry), '\xEE');
        out += entry.name;
    }
    for (const qzaEntry& entry : entries_) {
        out += entry.bytes;
    }
    // Only shortens: a length beyond the end changes nothing, and 0 gives an empty string.
    if (truncate_ && *truncate_ < out.size()) {
        out.resize(*truncate_);
    }
    return out;
}
