// The script table: IDs, lookups, closing, threads made with each script.
#include "script/zukScript.h"
#include "script/zukScriptTable.h"
#include "tests/support/scriptUnits.h"

namespace {

using ScriptTableTest = ScriptUnitTest;

TEST_F(ScriptTableTest, LookupAfterClosingFindsLaterScriptsMovedDown) {
    int32_t first = ScriptNew();
    int32_t second = ScriptNew();
    int32_t third = ScriptNew();
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3}), (std::vector<int32_t>{first, second, third}));
    // An index is only a place in the table and changes when an earlier script closes: the second
    // script moves from 1 to 0. Code that has to find a script again must keep its ID.
    ScriptClose(first);
    EXPECT_EQ(-1, ScriptIndexOf(first));
    EXPECT_EQ(0, ScriptIndexOf(second));
    EXPECT_EQ(1, ScriptIndexOf(third));
    // Closing again, or an ID never given, changes nothing.
    ScriptClose(first);
    ScriptClose(99);
    EXPECT_EQ(2, ScriptCount());
    // IDs are never given again.
    EXPECT_EQ(4, ScriptNew());
    EXPECT_EQ(2, ScriptIndexOf(4));
}

TEST_F(ScriptTableTest, IdsBelowOneAndIdsPastTheTableFindNothing) {
    ScriptNew();
    ScriptNew();
    // The two scripts have IDs 1 and 2, so 3 is the first ID not yet given. The two extreme values
    // check that the lookup's arithmetic neither overflows nor reads outside the table.
    for (int32_t id : {0, -1, INT32_MIN, 3, INT32_MAX}) EXPECT_EQ(-1, ScriptIndexOf(id)) << id;
}

// IDs rise along the table, and closings only move scripts down, so a script is at or below the
// place its ID would give. Here seven of twenty close, and ID 20, first at index 19, ends at index
// 12.
TEST_F(ScriptTableTest, LookupSearchesBelowTheProbeAfterManyClosings) {
    std::vector<int32_t> ids;
    for (int i = 0; i < 20; ++i) ids.push_back(ScriptNew());
    for (int i = 0; i < 20; i += 3) ScriptClose(ids[i]);
    int32_t expected = 0;
    for (int i = 0; i < 20; ++i) {
        // A closed ID must give -1 even though its neighbours have moved into its place. Survivors
        // keep their order, so their indexes count up without gaps.
        if (i % 3 == 0)
            EXPECT_EQ(-1, ScriptIndexOf(ids[i]));
        else
            EXPECT_EQ(expected++, ScriptIndexOf(ids[i]));
    }
}

TEST_F(ScriptTableTest, NewScriptIsEmptyWithAnIdleMainThread) {
    int32_t index = ScriptIndexOf(ScriptNew());
    script* s = ScriptAt(index);
    ASSERT_NE(nullptr, s);
    // An index of -1 means that no object is pressed or under the pointer, since 0 is a valid
    // object index.
    EXPECT_EQ(-1, s->pressed.index);
    EXPECT_EQ(-1, s->hover.index);
    EXPECT_EQ(0, s->hasListener);
    ASSERT_EQ(1u, s->threads.size());
    EXPECT_FALSE(s->threads[0].running);
    EXPECT_FALSE(s->threads[0].waiting);
    EXPECT_TRUE(s->threads[0].stack.empty());
}

TEST_F(ScriptTableTest, ThreadIdsCountAcrossScriptsAndAreNeverReused) {
    int32_t a = ScriptIndexOf(ScriptNew());
    int32_t b = ScriptIndexOf(ScriptNew());
    EXPECT_EQ(1, ScriptThreadAt(a, 0)->threadId);
    EXPECT_EQ(2, ScriptThreadAt(b, 0)->threadId);
    // ScriptThreadCreate gives the thread's index in its script, not its ID. After the removal
    // index 1 is used again, but the ID goes on to 4, so an old ID cannot find the new thread.
    int32_t forked = ScriptThreadCreate(a);
    EXPECT_EQ(3, ScriptThreadAt(a, forked)->threadId);
    ScriptThreadRemove(a, forked);
    EXPECT_EQ(1, ScriptThreadCreate(a));
    EXPECT_EQ(4, ScriptThreadAt(a, 1)->threadId);
    // No script has index 7, so no thread is made.
    EXPECT_EQ(-1, ScriptThreadCreate(7));
}

TEST_F(ScriptTableTest, ThreadLookupAndRemoval) {
    int32_t a = ScriptIndexOf(ScriptNew());
    int32_t b = ScriptIndexOf(ScriptNew());
    int32_t other = ScriptThreadAt(b, 0)->threadId;
    ScriptThreadCreate(a);
    int32_t second = ScriptThreadAt(a, 1)->threadId;
    // -1 stands for the main thread whatever its ID is, but only in a script that exists, as the
    // last lookup shows.
    EXPECT_EQ(0, ScriptThreadIndexOf(a, -1));
    EXPECT_EQ(1, ScriptThreadIndexOf(a, second));
    // The lookup stays within one script: the ID is in use, but by a thread of b.
    EXPECT_EQ(-1, ScriptThreadIndexOf(a, other));
    EXPECT_EQ(-1, ScriptThreadIndexOf(5, -1));
    // The main thread stays; indexes outside the list do nothing.
    for (int32_t index : {0, 2, -1}) ScriptThreadRemove(a, index);
    EXPECT_EQ(2u, ScriptAt(a)->threads.size());
    ScriptThreadRemove(a, 1);
    EXPECT_EQ(1u, ScriptAt(a)->threads.size());
}

TEST_F(ScriptTableTest, UnitRestartsWithCountersAtOne) {
    ScriptNew();
    ScriptNew();
    scriptUnitsStop();
    scriptUnitsStart();
    // The restart drops the open scripts and sets back both counters, that of scripts and that of
    // threads.
    EXPECT_EQ(0, ScriptCount());
    int32_t id = ScriptNew();
    EXPECT_EQ(1, id);
    EXPECT_EQ(1, ScriptThreadAt(ScriptIndexOf(id), 0)->threadId);
}

} // namespace
