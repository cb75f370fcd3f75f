// The shared text of script values: unsharing before a change.
#include "script/zukScriptText.h"

// Lets a text change its bytes without touching the copies that share its block, by making a block
// of its own first. Texts without a block read this one static string, so the reference stays
// valid after the text is gone.
const std::string& scriptText::Empty() {
    static const std::string empty;
    return empty;
}

std::string& scriptText::Own() {
    if (block_ == nullptr) {
        block_ = new block;
    } else if (block_->refs > 1) {
        block* own = new block{1, block_->bytes};
        // Other texts still hold the old block, so the count stays above zero and nothing is
        // deleted here.
        --block_->refs;
        block_ = own;
    }
    return block_->bytes;
}

scriptText& scriptText::operator=(std::string&& text) {
    if (text.empty()) {
        Release();
    } else if (block_ != nullptr && block_->refs == 1) {
        block_->bytes = std::move(text);
    } else {
        Release();
        block_ = new block{1, std::move(text)};
    }
    return *this;
}

void scriptText::assign(std::string_view text) {
    if (text.empty()) return Release();
    if (block_ != nullptr && block_->refs == 1) {
        block_->bytes.assign(text);
        return;
    }
    // Made before the release: text may lie in the block given up.
    block* made = new block{1, std::string(text)};
    Release();
    block_ = made;
}

void scriptText::append(std::string_view text) {
    if (!text.empty()) Own().append(text);
}

void scriptText::resize(size_t length) {
    if (length == 0) return Release();
    // A longer length fills up with zero characters.
    if (length != size()) Own().resize(length);
}
