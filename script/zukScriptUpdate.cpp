// zukScriptUpdate: the per-frame update of a script: its tick, the pointer
// and selection buttons turned into events, slider dragging, pointer objects
// and the resumption of waiting threads. Depends on the script machine,
// threads and objects, zukState, zukInput, zukModel and platformClock.
#include "script/zukScript.h"
#include "script/zukScriptEvents.h"
#include "script/zukScriptHit.h"
#include "script/zukScriptPointer.h"
#include "script/zukScriptProperties.h"
#include "script/zukScriptTable.h"

#include <algorithm>
#include <climits>

#include "framework/zukInput.h"
#include "framework/zukModel.h"
#include "framework/zukState.h"
#include "framework/zukUtilities.h"
#include "platform/platformClock.h"

namespace {

// Runs one script for one frame: ticks go to its objects, pointer and button input becomes events,
// and then its waiting threads go on. The script record carries hover, pressed and the last
// pointer position from step to step, and each input step compares the object under the pointer
// with them. Listeners run in the middle of this and may close the script, so the code works by
// index and fetches the record again after sending an event before it touches the record further.
constexpr uint32_t tickInterval = 33;

int32_t clampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

enum class stepKind { move, press, release };

// secondary matters for press and release; a move leaves it false.
struct inputStep {
    stepKind kind = stepKind::move;
    bool secondary = false;
};

bool mainThreadWaiting(int32_t scriptIndex) {
    const script* owner = ScriptAt(scriptIndex);
    // A missing script or one without threads counts as waiting, so ScriptUpdate skips its ticks
    // and input with the same test.
    return owner == nullptr || owner->threads.empty() || owner->threads[0].waiting;
}

// A move step first, then for each selection event its press or release
// followed by a move, in queue order.
std::vector<inputStep> inputSteps() {
    inputBuffer events;
    InputPeekActionEvents(InputControlSetGetActive(), events, false);
    std::vector<inputStep> steps{{}};
    for (const inputEvent& event : events) {
        const bool primary = event.id == InputMenuActionSelectItem;
        if (!primary && event.id != InputMenuActionSelectItemSecondary) {
            continue;
        }
        // A queued press and release of the primary button give five steps: move, press, move,
        // release, move.
        steps.push_back({event.value != 0 ? stepKind::press : stepKind::release, !primary});
        steps.push_back({});
    }
    return steps;
}

void scrollAtex(const objAtex& atex) {
    int32_t width = 0;
    int32_t height = 0;
    ModelTextureSize(atex.textureId, width, height);
    // The size is a divisor below, and zero would give the model infinite or undefined
    // coordinates.
    if (width == 0 || height == 0) {
        return;
    }
    // The shift is a fraction of the texture: a uvelocity of 100 on a width of 64 gives -100 *
    // 0.033 / 64, about -0.052 per call.
    ModelTexCoordsShift(atex.model, static_cast<float>(-atex.uvelocity * 0.033 / width),
                        static_cast<float>(-atex.vvelocity * 0.033 / height));
}

void tickObject(int32_t scriptIndex, size_t objectIndex) {
    const script* owner = ScriptAt(scriptIndex);
    if (owner == nullptr || objectIndex >= owner->objects.size()) {
        return;
    }
    const objEntry& object = owner->objects[objectIndex];
    bool send = false;
    switch (object.type) {
        case scriptObjectButton:
            send = object.button.visible && object.button.enabled;
            break;
        case scriptObjectColor:
            send = object.color.visible;
            break;
        case scriptObjectImage:
            send = object.image.visible;
            break;
        case scriptObjectList:
            send = object.list.visible && object.list.enabled;
            break;
        case scriptObjectAtex:
            if (object.atex.visible) {
                scrollAtex(object.atex);
            }
            break;
        case scriptObjectAppObj:
            if (object.appObj.visible && object.appObj.enabled &&
                object.appObj.animate != nullptr) {
                // Procedure and name are copied out of the record first, since the game's code may
                // change the object while it runs.
                const scriptAppObjAnimate animate = object.appObj.animate;
                const std::string name = object.name;
                animate(name);
            }
            break;
        default:
            break;
    }
    if (send) {
        // A copy: the listener may change the object while it runs.
        const std::string name = object.name;
        ScriptListenerRun(scriptIndex, scriptEventTick, name);
    }
}

// Sends move, leave and enter by comparing q with the hover object of the step before. A pressed
// slider takes the whole step for its drag, so no such events are sent meanwhile.
void moveStep(int32_t scriptIndex, const eventObject& q, int32_t x, int32_t y) {
    if (ScriptPressedIsSlider(scriptIndex)) {
        ScriptSliderDragUpdate(scriptIndex);
        return;
    }
    const script* owner = ScriptAt(scriptIndex);
    if (owner == nullptr) {
        return;
    }
    // Copies, because the leave listener below may change the record before the enter test is
    // made.
    const eventObject hover = owner->hover;
    const eventObject pressed = owner->pressed;
    if (ScriptEventObjectSame(q, hover)) {
        // A frame starts with a move step even when the pointer rests, so the position has to
        // differ before a move event goes out.
        if (x != owner->lastPointerX || y != owner->lastPointerY) {
            ScriptEventObjectSend(scriptIndex, scriptEventMove, q);
        }
        return;
    }
    // While something is pressed only the pressed object leaves or enters.
    const bool anyPressed = ScriptEventObjectValid(scriptIndex, pressed);
    // With A pressed, going from A to B sends leave to A and no enter to B; coming back sends no
    // leave to B but enter to A.
    if (!anyPressed || ScriptEventObjectSame(hover, pressed)) {
        ScriptEventObjectSend(scriptIndex, scriptEventLeave, hover);
    }
    if (!anyPressed || ScriptEventObjectSame(q, pressed)) {
        ScriptEventObjectSend(scriptIndex, scriptEventEnter, q);
    }
}

void pressStep(int32_t scriptIndex, const eventObject& q, bool secondary) {
    // Sent before pressed is set, so the listener still finds the former pressed object in the
    // record.
    ScriptEventObjectSend(scriptIndex, secondary ? scriptEventSecondaryPress : scriptEventPress, q);
    script* owner = ScriptAt(scriptIndex);
    if (owner == nullptr) {
        return;
    }
    owner->pressed = q;
    if (ScriptPressedIsSlider(scriptIndex)) {
        objSlider& slider = owner->objects[static_cast<size_t>(q.index)].slider;
        // The drag adds pointer movement to this starting value, so the thumb does not jump to the
        // pointer when it is grabbed.
        slider.thumbPosAtPress = slider.thumbPos;
    }
}

// hitX, hitY: where q was hit, in the space it lives in (a camera's for the
// objects a camera shows), so a list picks the cell under the pointer.
void releaseStep(int32_t scriptIndex, const eventObject& q, bool secondary, int32_t hitX,
                 int32_t hitY) {
    script* owner = ScriptAt(scriptIndex);
    if (owner == nullptr) {
        return;
    }
    // A click needs the release over the same object as the press.
    if (ScriptEventObjectSame(q, owner->pressed)) {
        if (ScriptPressedIsList(scriptIndex)) {
            objList& list = owner->objects[static_cast<size_t>(q.index)].list;
            // Selection and region are stored before the click event, so its listener can read the
            // cell that was hit.
            list.selected = ScriptListCellAt(list, hitX, hitY);
            ScriptListRegionAt(list, hitX, hitY, list.clickedRegion);
        }
        ScriptEventObjectSend(scriptIndex, secondary ? scriptEventSecondaryClick : scriptEventClick,
                              q);
    }
    // Stands outside the click test, so a slider let go with the pointer elsewhere still gets its
    // released event.
    if (ScriptPressedIsSlider(scriptIndex)) {
        const eventObject slider = ScriptAt(scriptIndex)->pressed;
        ScriptEventObjectSend(scriptIndex, scriptEventSliderReleased, slider);
    }
    owner = ScriptAt(scriptIndex);
    if (owner != nullptr) {
        // Cleared last, so the listeners above still find the pressed object. Both buttons share
        // this one field, and the release of either clears it.
        ScriptEventObjectClear(owner->pressed);
    }
}

} // namespace

void ScriptSliderDragUpdate(int32_t scriptIndex) {
    const pointerPlace pointer = ScriptPointerPlace(scriptIndex);
    ScriptSliderDrag(scriptIndex, pointer.x, pointer.y);
}

// The candidate position follows the pointer without limits; the thumb only
// comes back once the pointer is over the track again.
void ScriptSliderDrag(int32_t scriptIndex, int32_t x, int32_t y) {
    script* owner = ScriptAt(scriptIndex);
    if (owner == nullptr || !ScriptPressedIsSlider(scriptIndex)) {
        return;
    }
    objSlider& slider = owner->objects[static_cast<size_t>(owner->pressed.index)].slider;
    const bool horizontal = slider.sliderType == 0;
    const int32_t now = horizontal ? x : y;
    const int32_t last = horizontal ? owner->lastPointerX : owner->lastPointerY;
    if (now != last) {
        // Unsigned arithmetic wraps where a signed sum could overflow.
        slider.thumbPosAtPress =
            static_cast<int32_t>(static_cast<uint32_t>(slider.thumbPosAtPress) +
                                 static_cast<uint32_t>(now) - static_cast<uint32_t>(last));
        // The way the thumb can go: a track 200 wide with a thumb 20 wide leaves 180.
        const int64_t travel =
            horizontal
                ? static_cast<int64_t>(slider.rangeFrames.width) - slider.thumbFrames.width
                : static_cast<int64_t>(slider.rangeFrames.height) - slider.thumbFrames.height;
        // thumbPosAtPress itself stays unclamped. With travel 180, a pull to 210 shows 180, and
        // moving back by 20 gives 190, which still shows 180.
        const int32_t candidate = UtilClamp(slider.thumbPosAtPress, 0, clampToInt32(travel));
        if (candidate != slider.thumbPos) {
            slider.thumbPos = candidate;
            if (travel != 0) {
                const int64_t range = static_cast<int64_t>(slider.maxValue) - slider.minValue;
                // For values 0 to 100 and travel 180, candidate 90 gives 90 * 100 / 180 = 50.
                // Candidate 91 also gives 50, as the division drops the fraction, yet the changed
                // event is still sent. The 64-bit range keeps the product from overflowing.
                slider.value = UtilClamp(clampToInt32(candidate * range / travel + slider.minValue),
                                         slider.minValue, slider.maxValue);
            }
            ScriptSliderThumbMove(slider, candidate);
            // slider must not be used after this event: the listener may change the object list it
            // refers to.
            const eventObject target = owner->pressed;
            ScriptEventObjectSend(scriptIndex, scriptEventSliderChanged, target);
            owner = ScriptAt(scriptIndex);
            if (owner == nullptr) {
                return;
            }
        }
    }
    // The next drag measures from here; without this the same movement would be added again.
    owner->lastPointerX = x;
    owner->lastPointerY = y;
}

void ScriptTick(int32_t scriptIndex) {
    // Script and object count are read again for each round, because a listener or game procedure
    // may close the script or change its list.
    for (size_t i = 0;
         ScriptAt(scriptIndex) != nullptr && i < ScriptAt(scriptIndex)->objects.size(); ++i) {
        tickObject(scriptIndex, i);
    }
}

void ScriptTickUpdate(int32_t scriptIndex) {
    script* owner = ScriptAt(scriptIndex);
    if (owner == nullptr) {
        return;
    }
    // nextTick 0 means never ticked. Elapsed time is a signed difference, so
    // ticks go on when the counter wraps.
    const uint32_t now = PlatformClockGetTicks();
    // With nextTick 0xFFFFFFF0 and now 5 the difference is 21, so the tick runs. A difference of 0
    // still waits.
    if (owner->nextTick != 0 && static_cast<int32_t>(now - owner->nextTick) <= 0) {
        return;
    }
    ScriptTick(scriptIndex);
    owner = ScriptAt(scriptIndex);
    if (owner != nullptr) {
        // Counted from the end of the tick, so slow listeners delay the next one and missed ticks
        // are not made up.
        const uint32_t next = PlatformClockGetTicks() + tickInterval;
        // A sum that wraps to 0 becomes 1, since 0 would read as never ticked.
        owner->nextTick = next != 0 ? next : 1;
    }
}

void ScriptInputUpdate(int32_t scriptIndex) {
    if (ScriptAt(scriptIndex) == nullptr) {
        return;
    }
    // Read once, so the steps of this frame share one pointer position.
    const pointerPlace pointer = ScriptPointerPlace(scriptIndex);
    const int32_t x = pointer.x;
    const int32_t y = pointer.y;
    for (const inputStep& step : inputSteps()) {
        eventObject q;
        int32_t hitX = x;
        int32_t hitY = y;
        // Looked up for each step, because the listeners of the step before may have moved or
        // hidden objects.
        ScriptObjectAtPointer(scriptIndex, q, hitX, hitY);
        switch (step.kind) {
            case stepKind::move:
                moveStep(scriptIndex, q, x, y);
                break;
            case stepKind::press:
                pressStep(scriptIndex, q, step.secondary);
                break;
            case stepKind::release:
                releaseStep(scriptIndex, q, step.secondary, hitX, hitY);
                break;
        }
        script* owner = ScriptAt(scriptIndex);
        if (owner == nullptr) {
            return;
        }
        // Stored after the step, so moveStep could still compare with the old position. Later
        // moves in this frame then find no difference and send no move event.
        owner->lastPointerX = x;
        owner->lastPointerY = y;
        owner->hover = q;
    }
    ScriptPointerObjectsMove(scriptIndex, pointer.displayId, pointer.rawX, pointer.rawY);
}

void ScriptPointerObjectsMove(int32_t scriptIndex, int32_t displayId, int32_t rawX, int32_t rawY) {
    script* owner = ScriptAt(scriptIndex);
    if (owner == nullptr) {
        return;
    }
    for (objEntry& object : owner->objects) {
        // Pointer objects on other displays keep their last place.
        if (object.type == scriptObjectPointer && object.displayId == displayId) {
            ScriptFrameSetMoveX(object.pointer.frames, rawX);
            ScriptFrameSetMoveY(object.pointer.frames, rawY);
        }
    }
}

// Resumes the threads after the main one and removes those that do not end up waiting again.
// Removal leaves i as it is: if thread 1 of 0 to 3 ends, index 1 then names the former thread 2.
void ScriptThreadsUpdate(int32_t scriptIndex) {
    size_t i = 1;
    while (ScriptAt(scriptIndex) != nullptr && i < ScriptAt(scriptIndex)->threads.size()) {
        const script& owner = *ScriptAt(scriptIndex);
        ScriptThreadResume(owner.id, owner.threads[i].threadId);
        const script* after = ScriptAt(scriptIndex);
        // The run may have closed the script or removed threads, so i is checked before it is used
        // again.
        if (after == nullptr || i >= after->threads.size()) {
            return;
        }
        if (after->threads[i].waiting) {
            ++i;
        } else {
            ScriptThreadRemove(scriptIndex, static_cast<int32_t>(i));
        }
    }
}

void ScriptUpdate(int32_t scriptId) {
    // Listeners and game procedures may close scripts; the index stays this
    // script's (absent once it is closed) until the update ends.
    const scriptTableHold hold;
    const int32_t scriptIndex = ScriptIndexOf(scriptId);
    if (scriptIndex < 0 || StateIsPaused()) {
        return;
    }
    // A waiting main thread is never resumed here, so such a script gets
    // neither ticks nor input; its other threads still run.
    if (!mainThreadWaiting(scriptIndex)) {
        ScriptTickUpdate(scriptIndex);
    }
    // Asked again because the tick's listeners may have closed the script or left its main thread
    // waiting.
    if (!mainThreadWaiting(scriptIndex)) {
        ScriptInputUpdate(scriptIndex);
    }
    ScriptThreadsUpdate(scriptIndex);
}
