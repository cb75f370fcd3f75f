// Game controllers through SDL virtual joysticks: the scan, ids, names,
// axis halves with their dead zone, the hat, buttons, a failed poll, and the
// menu set's controller bindings.
#include <SDL2/SDL.h>

#include "tests/input/inputFixture.h"

namespace {

// Drives SDL virtual joysticks through the input unit and checks the resulting values, events,
// names and bindings. The base fixture attaches the layouts from Controllers() before it starts
// the unit, since the list is made once; SetUp then creates and activates the set that Value() and
// the event checks read. A test that changes a stick calls InputUpdate() to poll it before looking
// at the result. Codes are 126 + 45 * controller + control, with controllers counted from 0 and
// controls from 1.
class Joysticks : public InputTest {
  protected:
    std::vector<virtualJoystickLayout> Controllers() override {
        return {{6, 12, 1, 0x045e, 0x028e, "Gamepad"}, {2, 2, 0, 0x046d, 0xc216, ""}};
    }
    void SetUp() override {
        InputTest::SetUp();
        set = InputControlSetCreate("Game Controls", true);
        InputControlSetActivate(set);
    }
    int32_t Value(int32_t j, int32_t n) {
        return InputControlGetValue(set, InputJoystickControl(j, n));
    }
    // A position 0..65535 as SDL reads it.
    void Axis(int32_t j, int32_t axis, int32_t position) {
        // Shifts the range to SDL's signed one: 0 becomes -32768, 65535 becomes 32767, and 32767,
        // the centre in these tests, becomes -1.
        joysticks.SetAxis(j, axis, static_cast<int16_t>(position - 32768));
    }
    int32_t set = 0;
};

TEST_F(Joysticks, ScanFindsIdsCountsAndNames) {
    ASSERT_EQ(InputJoystickCount(), 2);
    EXPECT_EQ(InputJoystickFindByIds(0x045e, 0x028e, 0), 0);
    EXPECT_EQ(InputJoystickFindByIds(0x1045e, 0x1028e, 0), 0); // 16-bit ids
    EXPECT_EQ(InputJoystickFindByIds(0x045e, 0x028e, 1), -1);
    EXPECT_EQ(InputJoystickFindByIds(0x046d, 0xc216, 0), 1);
    EXPECT_EQ(InputJoystickFindByIds(0x046d, 0xc216, -1), -1);
    // Controls 1 to 32 are buttons, 33 is the hat, 34 to 45 are the axis halves. One the
    // controller lacks gives -1, as control 13 does on a pad with 12 buttons.
    EXPECT_EQ(InputJoystickControl(0, 12), 126 + 12);
    EXPECT_EQ(InputJoystickControl(0, 13), -1);
    EXPECT_EQ(InputJoystickControl(0, 33), 126 + 33);
    EXPECT_EQ(InputJoystickControl(1, 33), -1);
    EXPECT_EQ(InputJoystickControl(1, 44), -1);
    EXPECT_EQ(InputJoystickControl(1, 41), 126 + 45 + 41);
    EXPECT_EQ(InputJoystickControl(2, 1), -1);
    EXPECT_EQ(InputJoystickControl(0, 0), -1);
    EXPECT_EQ(InputJoystickControl(0, 46), -1);
    std::string name;
    InputControlGetDisplayName(126 + 1, name);
    EXPECT_EQ(name, "Button 1 (Gamepad)");
    InputControlGetDisplayName(126 + 45 + 2, name);
    EXPECT_EQ(name, "Button 2 (2-axis, 2-button joystick)");
}

TEST_F(Joysticks, AxisHalvesHaveADeadZone) {
    const struct {
        // Inside the dead zone both halves read 0: 39320 is 6553 above the centre and gives 0,
        // while 26000 is 6767 below and gives 1. Beyond the edge the scale starts afresh, so
        // 45000, about 37 percent of the way out, reads 21.
        int32_t position, above, below;
    } rows[] = {{45000, 21, 0}, {32767, 0, 0}, {65535, 100, 0}, {0, 0, 100},
                {39320, 0, 0},  {26000, 0, 1}, {32767, 0, 0}};
    for (const auto& row : rows) {
        Axis(0, 0, row.position);
        InputUpdate();
        EXPECT_EQ(Value(0, 41), row.above) << row.position; // X-axis Right
        EXPECT_EQ(Value(0, 40), row.below) << row.position; // X-axis Left
    }
    Axis(0, 5, 65535); // V axis: "Down" is above the centre
    Axis(1, 1, 0);     // Y of the second controller: "Up" is below
    InputUpdate();
    EXPECT_EQ(Value(0, 38), 100);
    EXPECT_EQ(Value(1, 43), 100);
    // A deflected half records every frame; back at the centre, one 0 each.
    inputBuffer events;
    // Takes the events left by the rows above, so that the next call returns one frame only.
    InputGetControlEvents(set, events);
    InputUpdate();
    InputGetControlEvents(set, events);
    EXPECT_EQ(events.size(), 2u);
    Axis(0, 5, 32767);
    Axis(1, 1, 32767);
    InputUpdate();
    InputGetControlEvents(set, events);
    EXPECT_EQ(events, (inputBuffer{{126 + 38, 0}, {126 + 45 + 43, 0}}));
    InputUpdate();
    InputGetControlEvents(set, events);
    EXPECT_TRUE(events.empty());
}

TEST_F(Joysticks, HatKeepsItsLastDirectionWhenCentred) {
    joysticks.SetHat(0, 0, SDL_HAT_RIGHT);
    InputUpdate();
    EXPECT_EQ(Value(0, 33), 25);
    joysticks.SetHat(0, 0, SDL_HAT_CENTERED);
    InputUpdate();
    EXPECT_EQ(Value(0, 33), 25);
    joysticks.SetHat(0, 0, SDL_HAT_LEFTUP);
    InputUpdate();
    // Values are hundredths of a turn clockwise from up: right is 90 degrees, 25; left-up is 315
    // degrees, 87.5 cut to 87.
    EXPECT_EQ(Value(0, 33), 87);
}

TEST_F(Joysticks, ButtonsPressAndReleaseOnce) {
    joysticks.SetButton(0, 0, true);
    joysticks.SetButton(0, 11, true);
    InputUpdate();
    // A second poll with the buttons still down must add no event, unlike a deflected axis half.
    InputUpdate();
    joysticks.SetButton(0, 0, false);
    InputUpdate();
    inputBuffer events;
    InputGetControlEvents(set, events);
    // SDL counts buttons from 0 and controls count from 1: button 11 is control 12, code 138.
    EXPECT_EQ(events, (inputBuffer{{127, 100}, {138, 100}, {127, 0}}));
    EXPECT_EQ(Value(0, 12), 100);
}

TEST_F(Joysticks, AnUnpluggedControllerIsSkipped) {
    joysticks.SetButton(1, 0, true);
    // Polled before the detach, so that there is a press to keep when the next poll fails.
    InputUpdate();
    joysticks.Detach(1);
    InputUpdate();
    EXPECT_EQ(Value(1, 1), 100);
    EXPECT_EQ(InputJoystickCount(), 2); // the list is made once
}

TEST_F(Joysticks, MenuControlsBindEachController) {
    int32_t menu = InputControlSetGetMenu();
    int32_t direction = 0;
    int32_t position = 0;
    InputPointerActionFindControl(menu, InputJoystickControl(1, 43), direction, position);
    EXPECT_EQ(direction, 4);
    // Positions count from 0, so this is the third control bound to direction 4.
    EXPECT_EQ(position, 2);
    EXPECT_EQ(InputControlSetFindActionByControl(menu, InputJoystickControl(0, 45)),
              InputMenuActionScrollUp);
    EXPECT_EQ(InputControlSetFindActionByControl(menu, InputJoystickControl(0, 1)),
              InputMenuActionSelectItem);
    EXPECT_EQ(InputControlSetFindActionByControl(menu, InputJoystickControl(1, 2)),
              InputMenuActionSelectItemSecondary);
    // The second controller has no Z axis: Scroll Up holds three controls.
    EXPECT_EQ(InputActionGetControl(InputMenuActionScrollUp, 2), InputJoystickControl(0, 45));
    EXPECT_EQ(InputActionGetControl(InputMenuActionScrollUp, 3), 0);
}

// A controller without axes: X and Y count as present and rest at the centre.
class AxislessController : public InputTest {
  protected:
    std::vector<virtualJoystickLayout> Controllers() override { return {{0, 4, 0, 1, 2, "Pad"}}; }
};

TEST_F(AxislessController, AbsentXAndYReadAsCentred) {
    int32_t set = InputControlSetCreate("Game Controls", true);
    InputControlSetActivate(set);
    ASSERT_EQ(InputJoystickCount(), 1);
    joysticks.SetButton(0, 0, true);
    InputUpdate();
    inputBuffer events;
    InputGetControlEvents(set, events);
    // Only the button reports. An absent axis taken as position 0 would read 100 on its lower
    // half, as in the dead zone rows, and add events of its own.
    EXPECT_EQ(events, (inputBuffer{{127, 100}}));
    for (int32_t n : {40, 41, 42, 43}) EXPECT_EQ(InputControlGetValue(set, 126 + n), 0) << n;
}

} // namespace
