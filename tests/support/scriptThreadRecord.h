// scriptThreadRecord: a script's threads as text that holds what changed
// since the last text, for the differential fuzz target. A thread is written
// against a base: its own state as last written, else (a thread not written
// yet) that of the thread before it. Its flags and addresses come in full,
// its call stack and value stack each as the number of entries kept from the
// base and the entries after them. Two machines that start alike and give
// the same texts are in the same state at each text: what a text leaves out
// is what both last wrote. Depends on the script records alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "script/zukScriptRecords.h"

class scriptThreadRecord {
  public:
    // Every thread: the IDs of those gone since the last call, then each
    // thread that differs from its state as last written. A thread is
    // marked with its index when it is not the next of those the last call
    // saw, so the texts show the order too.
    std::string all(const script& s);
    // The thread at that index, nothing when there is none.
    std::string one(const script& s, size_t index);

  private:
    // A value as written. Its text is a copy in texts_, not the runtime's
    // shared one, which a text changed in place would change too; so values
    // copy as plain bytes (a trivial type, made zeroed: valueState{}).
    struct valueState {
        uint8_t kind;
        bool boolValue;
        int32_t intValue;
        size_t textAt;
        size_t textLength;
    };
    struct threadState {
        bool waiting = false;
        bool running = false;
        int32_t resumeAddress = 0;
        int32_t frameBase = 0;
        std::vector<jumpEntry> calls;
        std::vector<valueState> stack;
    };

    // The state of the thread at that index as last written, made empty for
    // a thread not seen yet, and the base to write it against: that state,
    // else the state of the thread before it (" from ID"), else none.
    threadState& stateOf(const script& s, size_t index, const threadState*& base,
                         std::string& text);
    // Adds the thread against base and makes into its state (into may be
    // base); false when nothing differed from base.
    bool write(const scriptThread& t, const threadState& base, threadState& into,
               std::string& text);
    bool sameValue(const parameter& p, const valueState& v) const;

    std::map<int32_t, threadState> known_; // by thread ID
    std::vector<int32_t> order_;           // the thread IDs at the last all()
    std::string texts_;                    // the texts of every valueState
};
