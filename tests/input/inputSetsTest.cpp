// Control sets: names, actions and bindings, values, the event queues and
// resets, and the built-in "Menu Controls".
#include <climits>
#include <string>

#include "tests/input/inputFixture.h"

namespace {

// Each test starts with a fresh set named "Game Controls" that has the save flag on. The tests
// feed values in with InputControlSetValue and read them back from two queues: one holds the raw
// control changes, the other what the bindings made of them.
class ControlSets : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        set = InputControlSetCreate("Game Controls", true);
        ASSERT_GT(set, 0);
    }
    // Reading takes the events out of the queue, so a second call returns only what was queued
    // since the first.
    inputBuffer Actions() {
        inputBuffer buffer;
        InputGetActionEvents(set, buffer);
        return buffer;
    }
    // Returns the raw codes and values before any binding percent is applied. This queue is
    // drained separately from the action queue.
    inputBuffer Controls() {
        inputBuffer buffer;
        InputGetControlEvents(set, buffer);
        return buffer;
    }
    int32_t set = 0;
};

TEST_F(ControlSets, NamesAreUniqueWithoutRegardToCase) {
    // A taken name gives 0 here, while a failed lookup by name gives -1 further down; callers must
    // not mix the two up.
    EXPECT_EQ(InputControlSetCreate("Menu Controls", false), 0);
    EXPECT_EQ(InputControlSetCreate("MENU controls", false), 0);
    EXPECT_EQ(InputControlSetCreate("game controls", false), 0);
    EXPECT_EQ(InputControlSetFind("GAME CONTROLS"), set);
    EXPECT_TRUE(InputControlSetExists("menu controls"));
    EXPECT_EQ(InputControlSetFind("Other"), -1);
    EXPECT_EQ(InputControlSetFind("Menu Controls"), InputControlSetGetMenu());
    int32_t other = InputControlSetCreate("Other", false);
    // The refused names above used up no id, so the next set follows directly.
    EXPECT_EQ(other, set + 1);

    int32_t fire = InputControlSetAddAction(set, "Fire");
    EXPECT_GT(fire, 0);
    EXPECT_EQ(InputControlSetAddAction(set, "FIRE"), 0);
    // The same name is free in another set. It gets a higher id of its own, so calls such as
    // InputActionGetName can take an action id without its set.
    EXPECT_GT(InputControlSetAddAction(other, "Fire"), fire);
    EXPECT_EQ(InputControlSetAddAction(99, "Fire"), 0);
    EXPECT_EQ(InputControlSetFindAction(set, "fire"), fire);
    EXPECT_EQ(InputControlSetFindAction(99, "fire"), 0);
    EXPECT_EQ(InputControlSetGetAction(set, 0), fire);
    // Positions count from 0, and one outside the list gives -1, not the 0 that a failed search by
    // name gives.
    EXPECT_EQ(InputControlSetGetAction(set, 1), -1);
    EXPECT_EQ(InputControlSetGetAction(set, -1), -1);
    EXPECT_EQ(InputControlSetGetActionCount(set), 1);
    EXPECT_EQ(InputControlSetGetActionCount(99), 0);
    std::string name;
    InputActionGetName(fire, name);
    EXPECT_EQ(name, "Fire");
    // An unknown id must empty the string; otherwise the "Fire" from the call above would stay in
    // it.
    InputActionGetName(9999, name);
    EXPECT_EQ(name, "");
}

TEST_F(ControlSets, ActivationNeedsAnExistingSet) {
    EXPECT_EQ(InputControlSetGetActive(), -1);
    // An unknown id leaves the active set as it was, here at -1 for none.
    InputControlSetActivate(99);
    EXPECT_EQ(InputControlSetGetActive(), -1);
    InputControlSetActivate(set);
    EXPECT_EQ(InputControlSetGetActive(), set);
}

TEST_F(ControlSets, BindingStealsTheControlFromItsHolder) {
    int32_t fire = InputControlSetAddAction(set, "Fire");
    int32_t jump = InputControlSetAddAction(set, "Jump");
    InputActionAddControl(fire, 104, 100); // Space
    InputActionAddControl(fire, 27, 100);  // Left Control
    InputActionAddControl(jump, 104, 40);
    // When jump takes 104, the rest of fire's list closes up, so 27 moves from position 1 to 0.
    EXPECT_EQ(InputActionGetControl(fire, 0), 27);
    EXPECT_EQ(InputActionGetControl(fire, 1), 0);
    EXPECT_EQ(InputControlSetFindActionByControl(set, 104), jump);
    InputControlSetValue(set, 104, 100);
    // The value 100 at 40 percent gives 40, and the former holder gets no event.
    EXPECT_EQ(Actions(), (inputBuffer{{jump, 40}}));

    // Binding again to the holder keeps its percent; setting it limits it.
    InputActionAddControl(jump, 104, 90);
    // The repeated binding asked for 90, but the 40 from the first one stays.
    EXPECT_EQ(InputActionGetControlPercent(jump, 0), 40);
    InputActionSetControlPercent(jump, 104, 150);
    EXPECT_EQ(InputActionGetControlPercent(jump, 0), 100);
    InputActionSetControlPercent(jump, 27, 10); // not its binding
    // Jump does not hold 27, so the call changes neither action: fire keeps its 100.
    EXPECT_EQ(InputActionGetControlPercent(fire, 0), 100);
    EXPECT_EQ(InputActionGetControlPercent(jump, 5), 0);

    // The same control in another set is independent.
    int32_t menuAction = InputControlSetAddAction(InputControlSetGetMenu(), "Jump");
    // A control has one holder within a set, but each set keeps its own bindings, so the menu's
    // use of 104 does not take it from jump.
    InputActionAddControl(menuAction, 104, 100);
    EXPECT_EQ(InputControlSetFindActionByControl(set, 104), jump);
    InputActionClearControls(jump);
    EXPECT_EQ(InputActionGetControl(jump, 0), 0);
    // With the bindings cleared, the control has no holder at all; it does not go back to fire.
    EXPECT_EQ(InputControlSetFindActionByControl(set, 104), -1);
}

TEST_F(ControlSets, ActionEventsScaleByPercent) {
    int32_t walk = InputControlSetAddAction(set, "Walk");
    int32_t turn = InputControlSetAddAction(set, "Turn");
    InputActionAddControl(walk, 110, 50); // W
    InputActionAddControl(turn, 120, 10); // Mouse Left
    InputControlSetValue(set, 110, 100);
    // A release is queued as well, as an event of value 0.
    InputControlSetValue(set, 110, 0);
    InputControlSetValue(set, 120, 300); // three pixels
    InputControlSetValue(set, 11, 100);  // bound to nothing
    // W gives 100 * 50 / 100 = 50, the mouse 300 * 10 / 100 = 30. Code 11 has no binding, so it
    // shows up among the control events only.
    EXPECT_EQ(Actions(), (inputBuffer{{walk, 50}, {walk, 0}, {turn, 30}}));
    EXPECT_EQ(Controls(), (inputBuffer{{110, 100}, {110, 0}, {120, 300}, {11, 100}}));
    EXPECT_TRUE(Actions().empty());
    // Codes of 0 and below are dropped before they reach the control queue.
    InputControlSetValue(set, 0, 100);
    InputControlSetValue(set, -4, 100);
    EXPECT_TRUE(Controls().empty());
}

TEST_F(ControlSets, QueuesKeepTheNewestThousand) {
    int32_t fire = InputControlSetAddAction(set, "Fire");
    InputActionAddControl(fire, 36, 100);
    // One value more than a queue holds: the oldest, 1, falls out, which leaves 2 to 1001.
    for (int32_t i = 1; i <= 1001; ++i) InputControlSetValue(set, 36, i);
    inputBuffer peeked;
    // With false the events stay queued, so the second peek still sees all 1000; with true they
    // are removed after copying.
    InputPeekActionEvents(set, peeked, false);
    ASSERT_EQ(peeked.size(), 1000u);
    EXPECT_EQ(peeked.front().value, 2);
    EXPECT_EQ(peeked.back().value, 1001);
    InputPeekActionEvents(set, peeked, true);
    EXPECT_EQ(peeked.size(), 1000u);
    EXPECT_TRUE(Actions().empty());
    // Emptying the action queue left the control queue alone, and it has the same limit of 1000.
    inputBuffer controls = Controls();
    ASSERT_EQ(controls.size(), 1000u);
    EXPECT_EQ(controls.front().value, 2);

    // The buffer starts filled to show that an unknown set empties it and does not leave old
    // events for the caller.
    inputBuffer stale = {{1, 1}};
    InputGetControlEvents(99, stale);
    EXPECT_TRUE(stale.empty());
}

TEST_F(ControlSets, ResetEmptiesValuesAndQueuesButKeepsBindings) {
    int32_t fire = InputControlSetAddAction(set, "Fire");
    InputActionAddControl(fire, 27, 100);
    InputActionAddControl(fire, 28, 100);
    InputControlSetValue(set, 28, 100);
    // Only the second of the two bound controls is down; that is enough to give the action its
    // value.
    EXPECT_EQ(InputActionGetValue(fire), 100);
    EXPECT_EQ(InputControlGetValue(set, 28), 100);
    InputControlSetReset(set);
    EXPECT_EQ(InputActionGetValue(fire), 0);
    EXPECT_EQ(InputControlGetValue(set, 28), 0);
    EXPECT_TRUE(Actions().empty());
    EXPECT_TRUE(Controls().empty());
    // The reset keeps both bindings and their order.
    EXPECT_EQ(InputActionGetControl(fire, 1), 28);
    EXPECT_EQ(InputActionGetValue(9999), 0);
    EXPECT_EQ(InputControlGetValue(99, 28), 0);
}

TEST_F(ControlSets, RelativeValuesAddUpAndSaturate) {
    InputControlSetValue(set, 121, 300);
    InputControlSetValue(set, 121, 200);
    // Changes of a relative control build up: 300 + 200 = 500.
    EXPECT_EQ(InputControlGetValue(set, 121), 500);
    InputControlSetValue(set, 125, INT32_MAX);
    InputControlSetValue(set, 125, INT32_MAX);
    // The sum of two INT32_MAX does not fit in 32 bits, so it stops at the largest value and does
    // not wrap to a negative one.
    EXPECT_EQ(InputControlGetValue(set, 125), INT32_MAX);
    // Other codes are replaced.
    InputControlSetValue(set, 118, 100);
    InputControlSetValue(set, 118, 100);
    // Were this code added up as well, the value would be 200.
    EXPECT_EQ(InputControlGetValue(set, 118), 100);

    // A large percent of a large value stays within range too.
    int32_t scroll = InputControlSetAddAction(set, "Scroll");
    InputActionAddControl(scroll, 124, 255);
    InputControlSetValue(set, 124, INT32_MAX);
    // 255 percent of INT32_MAX would be about two and a half times what an int32_t holds.
    EXPECT_EQ(Actions().back().value, INT32_MAX);
}

TEST_F(ControlSets, CodesPastThePresentControlsGetNoValue) {
    // No controllers: the values end at code 126, but every change is queued.
    int32_t fire = InputControlSetAddAction(set, "Fire");
    // A binding accepts a code far past the value table, so the table must not be indexed with it
    // unchecked.
    InputActionAddControl(fire, INT32_MAX, 50);
    InputControlSetValue(set, 127, 100);
    InputControlSetValue(set, INT32_MAX, 100);
    EXPECT_EQ(InputControlGetValue(set, 127), 0);
    EXPECT_EQ(InputControlGetValue(set, INT32_MAX), 0);
    EXPECT_EQ(Controls(), (inputBuffer{{127, 100}, {INT32_MAX, 100}}));
    // INT32_MAX is bound at 50 percent and gives 50; 127 has no binding and gives no action event.
    EXPECT_EQ(Actions(), (inputBuffer{{fire, 50}}));
}

TEST_F(ControlSets, MenuControlsAreBuiltIn) {
    int32_t menu = InputControlSetGetMenu();
    EXPECT_GT(menu, 0);
    // The rows stand in the order of the actions in the set, because the loop uses the row number
    // as the action's position too.
    const std::pair<int32_t, std::vector<int32_t>> rows[] = {
        {InputMenuActionScrollUp, {125, 92}},
        {InputMenuActionScrollDown, {124, 91}},
        {InputMenuActionExit, {36}},
        {InputMenuActionSelectItem, {114, 34, 104}},
        {InputMenuActionSelectItemSecondary, {116}},
    };
    const char* const names[] = {"Scroll Up", "Scroll Down", "Exit", "Select Item",
                                 "Select Item Secondary"};
    for (size_t i = 0; i < 5; ++i) {
        const auto& [actionId, codes] = rows[i];
        EXPECT_EQ(InputControlSetGetAction(menu, static_cast<int32_t>(i)), actionId);
        std::string name;
        InputActionGetName(actionId, name);
        EXPECT_EQ(name, names[i]);
        for (size_t j = 0; j < codes.size(); ++j) {
            EXPECT_EQ(InputActionGetControl(actionId, static_cast<int32_t>(j)), codes[j]);
            EXPECT_EQ(InputActionGetControlPercent(actionId, static_cast<int32_t>(j)), 100);
        }
        // The position after the last expected code must give 0, so an extra binding would be
        // noticed.
        EXPECT_EQ(InputActionGetControl(actionId, static_cast<int32_t>(codes.size())), 0);
    }
    // Arrows move the pointer at 50 percent; the mouse maps onto it.
    const std::pair<int32_t, int32_t> arrows[] = {{17, 4}, {14, 1}, {15, 2}, {16, 3}};
    for (const auto& [code, direction] : arrows) {
        int32_t found = 0;
        // Starts at -1 so that the 0 expected below has to come from the call.
        int32_t position = -1;
        InputPointerActionFindControl(menu, code, found, position);
        EXPECT_EQ(found, direction);
        EXPECT_EQ(position, 0);
    }
    int32_t found = 0;
    // Starts at 0 for the opposite reason: a code without a direction must set the position to -1.
    int32_t position = 0;
    InputPointerActionFindControl(menu, 126, found, position);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(position, -1);
}

} // namespace
