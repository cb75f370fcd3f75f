// The differential fuzz target's record of threads: it holds what changed
// since the last record alone, and two thread lists that differ in anything
// the record shows give different records.
#include "tests/support/scriptThreadRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "script/zukScriptObjects.h"

namespace {

using ::testing::HasSubstr;

// A main thread and two forked ones, each holding the stack of the one
// before it and more: 3 values, 503, 504.
void Scene(script& s) {
    scriptThread main;
    main.threadId = 1;
    main.stack = {ScriptValueInt(7), ScriptValueText("word"), ScriptValueBool(true)};
    scriptThread forked;
    forked.threadId = 2;
    forked.waiting = true;
    forked.running = true;
    forked.resumeAddress = 12;
    forked.frameBase = 3;
    forked.savedRunData.calls.entries = {{5, 1}};
    forked.stack = main.stack;
    for (int32_t i = 0; i < 500; ++i) forked.stack.push_back(ScriptValueInt(i));
    scriptThread last = forked;
    last.threadId = 3;
    last.stack.push_back(ScriptValueInt(1));
    s.threads.push_back(main);
    s.threads.push_back(forked);
    s.threads.push_back(last);
}

// The scene twice, each recorded once by a record of its own.
struct twoScenes {
    twoScenes() {
        Scene(same);
        Scene(changed);
        EXPECT_EQ(sameRecord.all(same), changedRecord.all(changed));
    }
    script same;
    script changed;
    scriptThreadRecord sameRecord;
    scriptThreadRecord changedRecord;
};

TEST(ScriptThreadRecord, HoldsWhatChangedAlone) {
    script s;
    Scene(s);
    scriptThreadRecord record;
    const std::string first = record.all(s);
    EXPECT_THAT(first, HasSubstr("\nthread 1 index 0 w0 r0 at 0 fb 0 calls =0\n  stack =0 i:7 "
                                 "s:word b:true\n"));
    EXPECT_THAT(first, HasSubstr("\nthread 3 index 2 from 2 w1 r1 at 12 fb 3 calls =1\n  stack "
                                 "=503 i:1"));
    EXPECT_EQ("", record.all(s));
    s.threads[2].stack[503] = ScriptValueInt(2);
    s.threads[1].waiting = false;
    EXPECT_EQ("\nthread 2 w0 r1 at 12 fb 3 calls =1\n  stack =503"
              "\nthread 3 w1 r1 at 12 fb 3 calls =1\n  stack =503 i:2",
              record.all(s));
    s.threads.erase(1);
    EXPECT_EQ("\nended 2", record.all(s));
    EXPECT_EQ("\nthread 3 w1 r1 at 12 fb 3 calls =1\n  stack =504", record.one(s, 1));
    EXPECT_EQ("", record.one(s, 2));
}

TEST(ScriptThreadRecord, ShowsAnyChangeOfAnyThread) {
    struct change {
        const char* name;
        std::function<void(script&)> make;
        bool shown;
    };
    const std::vector<change> changes = {
        {"a value deep in a stack", [](script& s) { s.threads[2].stack[100] = ScriptValueInt(-1); },
         true},
        {"a text of the same length", [](script& s) { s.threads[0].stack[1].stringValue = "ward"; },
         true},
        {"a value's kind", [](script& s) { s.threads[1].stack[0].valueKind = scriptKindBool; },
         true},
        {"a value fewer", [](script& s) { s.threads[2].stack.pop_back(); }, true},
        {"a call", [](script& s) { s.threads[1].savedRunData.calls.entries[0].frameBase = 2; },
         true},
        {"a flag", [](script& s) { s.threads[2].running = false; }, true},
        {"a resume address", [](script& s) { s.threads[1].resumeAddress = 13; }, true},
        {"a frame base", [](script& s) { s.threads[0].frameBase = 1; }, true},
        {"a thread gone", [](script& s) { s.threads.erase(1); }, true},
        {"a thread more",
         [](script& s) {
             scriptThread more;
             more.threadId = 4;
             s.threads.push_back(more);
         },
         true},
        {"two threads in the other order",
         [](script& s) {
             scriptThread moved = s.threads[1];
             s.threads.erase(1);
             s.threads.push_back(moved);
         },
         true},
        // Only the field of a value's kind counts: anything else would give
        // two machines that agree different records.
        {"a field of another kind", [](script& s) { s.threads[0].stack[1].intValue = 5; }, false},
    };
    for (const change& c : changes) {
        twoScenes scenes;
        c.make(scenes.changed);
        EXPECT_EQ(c.shown,
                  scenes.sameRecord.all(scenes.same) != scenes.changedRecord.all(scenes.changed))
            << c.name;
    }
}

// The record of one thread against its state as last recorded: a change
// deep in its stack shows however long the stack.
TEST(ScriptThreadRecord, OneThreadShowsAChangeDeepInItsStack) {
    twoScenes scenes;
    scenes.changed.threads[1].stack[3] = ScriptValueInt(99);
    const std::string text = scenes.changedRecord.one(scenes.changed, 1);
    EXPECT_NE(scenes.sameRecord.one(scenes.same, 1), text);
    EXPECT_THAT(text, HasSubstr("stack =3 i:99 i:1 i:2"));
}

} // namespace
