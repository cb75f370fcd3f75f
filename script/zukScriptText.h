// scriptText: the text of a script value, held out of line and shared by
// copies until one of them changes it, so a value stays 16 bytes and a copy
// costs a count. Copies share without locking: values stay on the thread
// that runs the scripts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class scriptText {
  public:
    scriptText() = default;
    scriptText(const scriptText& other) noexcept : block_(other.block_) {
        if (block_ != nullptr) ++block_->refs;
    }
    scriptText(scriptText&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    scriptText& operator=(const scriptText& other) noexcept {
        // Taken before the release, which empties other too when it is this.
        block* kept = other.block_;
        if (kept != nullptr) ++kept->refs;
        Release();
        block_ = kept;
        return *this;
    }
    scriptText& operator=(scriptText&& other) noexcept {
        if (this != &other) {
            Release();
            block_ = other.block_;
            other.block_ = nullptr;
        }
        return *this;
    }
    ~scriptText() { Release(); }

    scriptText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    scriptText& operator=(const char* text) { return *this = std::string_view(text); }
    scriptText& operator=(const std::string& text) { return *this = std::string_view(text); }
    scriptText& operator=(std::string&& text);

    const std::string& str() const { return block_ != nullptr ? block_->bytes : Empty(); }
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }
    // An empty text holds no block.
    bool empty() const { return block_ == nullptr; }
    size_t size() const { return block_ != nullptr ? block_->bytes.size() : 0; }
    int compare(std::string_view other) const { return std::string_view(str()).compare(other); }
    size_t find(std::string_view text) const { return str().find(text); }

    void assign(std::string_view text);
    void append(std::string_view text);
    void resize(size_t length);
    void clear() { Release(); }

    friend bool operator==(const scriptText& a, std::string_view b) {
        return std::string_view(a.str()) == b;
    }

  private:
    struct block {
        uint32_t refs = 1;
        std::string bytes;
    };

    static const std::string& Empty();
    void Release() noexcept {
        if (block_ != nullptr && --block_->refs == 0) delete block_;
        block_ = nullptr;
    }
    // The bytes of this text alone, made or unshared first.
    std::string& Own();

    block* block_ = nullptr;
};
