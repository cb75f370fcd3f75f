// The threads of a script as text against their state as last written.
#include "tests/support/scriptThreadRecord.h"

#include <algorithm>
#include <cstring>

#include "tests/support/scriptBuilder.h"

namespace {

// Turns a script's threads into text holding what differs from the state last written, and stores
// the new state in the same pass. Both all() and one() go through stateOf, which finds the
// thread's entry in known_ and a base, then through write, which compares, prints and stores. Each
// call so moves the base of the next text, and two machines' texts compare only when both get the
// same sequence of calls. String bytes are appended to texts_ and found by offset.
std::string Flag(bool value) { return value ? "1" : "0"; }

bool SameCall(const jumpEntry& a, const jumpEntry& b) {
    return a.returnAddress == b.returnAddress && a.frameBase == b.frameBase;
}

std::string CallText(const jumpEntry& e) {
    return std::to_string(e.returnAddress) + "/" + std::to_string(e.frameBase);
}

// Entries at the start of now that equal those of base.
template <typename Now, typename Base, typename Same>
size_t Kept(const std::vector<Now>& now, const std::vector<Base>& base, Same same) {
    const size_t limit = std::min(now.size(), base.size());
    // Stops at the first difference, so equal entries after it don't count: 1 2 3 against 1 9 3
    // keeps one.
    size_t kept = 0;
    while (kept < limit && same(now[kept], base[kept])) ++kept;
    return kept;
}

} // namespace

scriptThreadRecord::threadState& scriptThreadRecord::stateOf(const script& s, size_t index,
                                                             const threadState*& base,
                                                             std::string& text) {
    // Static because base still points to it after the return.
    static const threadState none;
    const int32_t id = s.threads[index].threadId;
    auto found = known_.find(id);
    if (found != known_.end()) {
        base = &found->second;
        return found->second;
    }
    base = &none;
    if (index > 0) {
        const int32_t before = s.threads[index - 1].threadId;
        auto previous = known_.find(before);
        if (previous != known_.end()) {
            base = &previous->second;
            text += " from " + std::to_string(before);
        }
    }
    // Inserting into a std::map moves no other entry, so base may go on pointing at the previous
    // thread's state.
    return known_[id];
}

// Only the field of a value's kind counts, as in its text.
bool scriptThreadRecord::sameValue(const parameter& p, const valueState& v) const {
    if (p.valueKind != v.kind) return false;
    switch (p.valueKind) {
        case scriptKindInt:
            return p.intValue == v.intValue;
        case scriptKindBool:
            return p.boolValue == v.boolValue;
        case scriptKindString:
            // The sizes are compared first, so memcmp reads only bytes that both texts have.
            return p.stringValue.size() == v.textLength &&
                   std::memcmp(p.stringValue.str().data(), texts_.data() + v.textAt,
                               v.textLength) == 0;
        default:
            return true;
    }
}

bool scriptThreadRecord::write(const scriptThread& t, const threadState& base, threadState& into,
                               std::string& text) {
    const std::vector<jumpEntry>& calls = t.savedRunData.calls.entries;
    const size_t keptCalls = Kept(calls, base.calls, SameCall);
    const size_t keptValues =
        Kept(t.stack, base.stack,
             [this](const parameter& p, const valueState& v) { return sameValue(p, v); });
    // The kept count is held against both sizes, because either side may be the longer one. A
    // stack of 2 against a base of 3 can keep 2, which equals its own size but not the base's, and
    // so counts as changed.
    const bool changed = t.waiting != base.waiting || t.running != base.running ||
                         t.resumeAddress != base.resumeAddress || t.frameBase != base.frameBase ||
                         keptCalls != calls.size() || keptCalls != base.calls.size() ||
                         keptValues != t.stack.size() || keptValues != base.stack.size();
    // Built even when nothing changed: all() then drops it, while one() returns it regardless.
    text += " w" + Flag(t.waiting) + " r" + Flag(t.running) + " at " +
            std::to_string(t.resumeAddress) + " fb " + std::to_string(t.frameBase) +
            " calls =" + std::to_string(keptCalls);
    for (size_t i = keptCalls; i < calls.size(); ++i) text += " " + CallText(calls[i]);
    text += "\n  stack =" + std::to_string(keptValues);
    for (size_t i = keptValues; i < t.stack.size(); ++i) {
        const parameter& p = t.stack[i];
        text += " " + scriptValueText(p.valueKind, p.intValue, p.boolValue, p.stringValue);
    }
    // When into is base, these lines overwrite the base, so the comparison and the text must come
    // before them.
    into.waiting = t.waiting;
    into.running = t.running;
    into.resumeAddress = t.resumeAddress;
    into.frameBase = t.frameBase;
    // A thread's own state already holds the kept entries and is only cut back. Otherwise they are
    // copied from base, with offsets to the same bytes in texts_, so no text is stored twice.
    if (&into == &base) {
        into.calls.resize(keptCalls);
        into.stack.resize(keptValues);
    } else {
        into.calls.assign(base.calls.begin(),
                          base.calls.begin() + static_cast<ptrdiff_t>(keptCalls));
        into.stack.reserve(t.stack.size());
        into.stack.assign(base.stack.begin(),
                          base.stack.begin() + static_cast<ptrdiff_t>(keptValues));
    }
    into.calls.insert(into.calls.end(), calls.begin() + static_cast<ptrdiff_t>(keptCalls),
                      calls.end());
    for (size_t i = keptValues; i < t.stack.size(); ++i) {
        const parameter& p = t.stack[i];
        valueState v{};
        v.kind = p.valueKind;
        if (p.valueKind == scriptKindInt) v.intValue = p.intValue;
        if (p.valueKind == scriptKindBool) v.boolValue = p.boolValue;
        if (p.valueKind == scriptKindString) {
            // An offset, not a pointer, since texts_ may move its buffer as it grows.
            v.textAt = texts_.size();
            v.textLength = p.stringValue.size();
            texts_ += p.stringValue.str();
        }
        into.stack.push_back(v);
    }
    return changed;
}

std::string scriptThreadRecord::all(const script& s) {
    std::vector<int32_t> ids;
    for (size_t i = 0; i < s.threads.size(); ++i) ids.push_back(s.threads[i].threadId);
    // A sorted copy for the binary search; ids keeps the table's order for order_.
    std::vector<int32_t> present = ids;
    std::sort(present.begin(), present.end());
    auto isPresent = [&](int32_t id) {
        return std::binary_search(present.begin(), present.end(), id);
    };
    std::string text;
    std::vector<int32_t> staying;
    for (int32_t id : order_) {
        if (isPresent(id))
            staying.push_back(id);
        else
            text += (text.empty() ? "\nended " : " ") + std::to_string(id);
    }
    // Walks staying beside the threads. With 1 2 3 last time and 1 3 2 now, 1 matches, 3 is marked
    // with index 1 as 2 was due, then 2 matches. New threads never match and so get their index.
    size_t next = 0;
    for (size_t i = 0; i < s.threads.size(); ++i) {
        const scriptThread& t = s.threads[i];
        std::string entry = "\nthread " + std::to_string(t.threadId);
        const bool inPlace = next < staying.size() && staying[next] == t.threadId;
        if (inPlace)
            ++next;
        else
            entry += " index " + std::to_string(i);
        const threadState* base = nullptr;
        threadState& state = stateOf(s, i, base, entry);
        // write stands first so that it runs, and stores the state, for a thread out of place too.
        if (write(t, *base, state, entry) || !inPlace) text += entry;
    }
    // An ID that comes back later is then treated as a new thread.
    std::erase_if(known_, [&](const auto& entry) { return !isPresent(entry.first); });
    order_ = std::move(ids);
    return text;
}

// Leaves order_ alone, so a thread first written here still gets its index at the next all().
std::string scriptThreadRecord::one(const script& s, size_t index) {
    if (index >= s.threads.size()) return "";
    std::string text = "\nthread " + std::to_string(s.threads[index].threadId);
    const threadState* base = nullptr;
    threadState& state = stateOf(s, index, base, text);
    write(s.threads[index], *base, state, text);
    return text;
}
