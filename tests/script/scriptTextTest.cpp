// The shared text of script values: a change unshares, an empty text holds
// nothing, and a text may be changed from a view of itself.
#include "script/zukScriptText.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptText, ChangesUnshareTheCopy) {
    scriptText original;
    original = "abc";
    // Each entry pairs the expected text with one way of changing it. Each change gets a fresh
    // copy that still shares its text with the original, so a change made in place would show in
    // the original.
    const std::pair<const char*, void (*)(scriptText&)> changes[] = {
        {"abcd", [](scriptText& t) { t.append("d"); }},
        {"ab", [](scriptText& t) { t.resize(2); }},
        {"xyz", [](scriptText& t) { t.assign("xyz"); }},
        {"moved", [](scriptText& t) { t = std::string("moved"); }},
        {"", [](scriptText& t) { t.clear(); }},
    };
    for (const auto& [result, change] : changes) {
        scriptText copy = original;
        change(copy);
        EXPECT_EQ(copy, result);
        EXPECT_EQ(original, "abc") << result;
    }
}

TEST(ScriptText, EmptyHoldsNothing) {
    scriptText text;
    text = "ab";
    // A text can become empty by shrinking or by being assigned nothing. Both must end in the same
    // state, and appending nothing must not bring a buffer back.
    text.resize(0);
    EXPECT_TRUE(text.empty());
    text = "ab";
    text.assign("");
    EXPECT_TRUE(text.empty());
    text.append("");
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.str(), "");
}

TEST(ScriptText, ChangedFromAViewOfItself) {
    scriptText text;
    text = "abcdef";
    scriptText shared = text;
    // The view points into the text that is being replaced, so its bytes must be copied before the
    // old ones are let go or overwritten. The other holder, shared, still needs the old text.
    text.assign(std::string_view(text).substr(2));
    EXPECT_EQ(text, "cdef");
    EXPECT_EQ(shared, "abcdef");
    // Source and target are the same text. Its length, 6, has to be taken before it grows, and the
    // bytes must stay readable while it becomes 12 long.
    shared.append(shared);
    EXPECT_EQ(shared, "abcdefabcdef");
    // The alias is shared itself, so both lines below assign the text to itself. Even the move
    // must leave it whole.
    scriptText& alias = shared;
    shared = alias;
    shared = std::move(alias);
    EXPECT_EQ(shared, "abcdefabcdef");
}

} // namespace
