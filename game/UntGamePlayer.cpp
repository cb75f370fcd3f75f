// UntGamePlayer: the simulation pass, the player's tick and the writers of
// health and eggs. Depends on UntGameBoard, UntGameStates, UntGameControls,
// zukInput, zukState, zukAudio, zukUtilities and the platform's message pump.
#include "game/UntGameBoard.h"
#include "game/gameContentNames.h"

#include "framework/zukAudio.h"
#include "framework/zukInput.h"
#include "framework/zukState.h"
#include "framework/zukUtilities.h"
#include "game/UntGameControls.h"
#include "game/UntGameStates.h"
#include "platform/platformApp.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

namespace {

constexpr uint32_t tickLength = 10;
constexpr double walkStep = 0.03;
constexpr double turnStep = 1.8;
constexpr uint32_t eggReload = 400;
constexpr int32_t escapeKey = 36;
constexpr double degrees = std::numbers::pi / 180;

// Set once a tick of the pass has taken the Escape: play has handed over to
// the options screen, and what the pass reads after it no longer steers.
bool optionsAsked = false;

// Position in EditPlayer().actions of a movement action, -1 for the others.
int32_t MovementSlot(int32_t actionId) {
    const std::array<gameAction, 6> order = {gameActionBackward,   gameActionForward,
                                             gameActionStrafeLeft, gameActionStrafeRight,
                                             gameActionTurnLeft,   gameActionTurnRight};
    for (size_t i = 0; i < order.size(); ++i) {
        if (GameControls.actions[order[i]] == actionId) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

bool Released(const inputEvent& event, gameAction action) {
    return event.id == GameControls.actions[action] && event.value == 0;
}

// True when the event opened the chat line: the events after it are keys
// typed into the line, not for play.
bool HandleActionEvent(const inputEvent& event, const inputBuffer& controls) {
    const int32_t slot = MovementSlot(event.id);
    if (slot >= 0) {
        EditPlayer().actions[static_cast<size_t>(slot)] = event.value;
    } else if (Released(event, gameActionPause)) {
        StateSetCurrent(gameStatePaused);
    } else if (Released(event, gameActionScreenshot)) {
        GameScreenshot();
    } else if (Released(event, gameActionChat)) {
        GameCheatOpen(controls);
        return true;
    }
    return false;
}

bool IsRelative(int32_t code) { return code >= 119 && code <= 126; }

// Percent of the action's binding of the code; 0 when it has none.
int64_t BindingPercent(int32_t actionId, int32_t code) {
    for (int32_t i = 0; InputActionGetControl(actionId, i) != 0; ++i) {
        if (InputActionGetControl(actionId, i) == code) {
            return InputActionGetControlPercent(actionId, i);
        }
    }
    return 0;
}

// What a turning action's held controls (keys, sticks) give, every tick
// they stay held.
int32_t HeldTurn(gameAction action) {
    const int32_t id = GameControls.actions[action];
    int64_t held = 0;
    for (int32_t i = 0; InputActionGetControl(id, i) != 0; ++i) {
        const int32_t code = InputActionGetControl(id, i);
        if (!IsRelative(code)) {
            const int64_t value = InputControlGetValue(GameControls.set, code);
            held = std::max(held, InputActionGetControlPercent(id, i) * value / 100);
        }
    }
    return static_cast<int32_t>(std::min<int64_t>(held, std::numeric_limits<int32_t>::max()));
}

// What a turning action's mouse movement gives in this tick's events. It
// counts once, in the tick it came in: held until its release at the end of
// a frame it would turn once per tick, more the more ticks a frame runs.
double MovedTurn(gameAction action, std::span<const inputEvent> controls) {
    const int32_t id = GameControls.actions[action];
    double moved = 0;
    for (const inputEvent& event : controls) {
        if (IsRelative(event.id) && event.value > 0 &&
            InputControlSetFindActionByControl(GameControls.set, event.id) == id) {
            moved += static_cast<double>(BindingPercent(id, event.id) * event.value / 100);
        }
    }
    return moved;
}

// Difference of two stored action values (0 Backward .. 5 Turn Right).
double ActionDifference(size_t plus, size_t minus) {
    gamePlayer& player = EditPlayer();
    return static_cast<double>(player.actions[plus]) - player.actions[minus];
}

// A step along the heading, limited to the speed both ways: a mouse bound to
// a movement action gives far more than 100 and would jump cells.
void Step(double& x, double& z, double amount, double speed, double heading) {
    const double step = std::clamp(amount * speed / 100, -speed, speed);
    const double a = heading * degrees;
    z -= std::cos(a) * step;
    x += std::sin(a) * step;
}

// Walks, strafes and turns the player by the stored action values and the
// mouse movement among the events.
void MovePlayer(std::span<const inputEvent> moves) {
    gamePlayer& player = EditPlayer();
    const double forward = ActionDifference(1, 0);
    const double strafe = ActionDifference(3, 2);
    player.actions[4] = HeldTurn(gameActionTurnLeft);
    player.actions[5] = HeldTurn(gameActionTurnRight);
    const double turn = ActionDifference(5, 4) + MovedTurn(gameActionTurnRight, moves) -
                        MovedTurn(gameActionTurnLeft, moves);
    double x = player.x;
    double z = player.z;
    const bool running = InputActionGetValue(GameControls.actions[gameActionRun]) > 0;
    const double speed = running ? 2 * walkStep : walkStep;
    if (strafe != 0) {
        Step(x, z, strafe, speed, player.viewAngle + 90);
    }
    if (forward != 0) {
        Step(x, z, forward, speed, player.viewAngle);
    }
    if (turn != 0) {
        player.viewAngle += turn * turnStep / 100;
    }
    GamePlayerCollide(x, z, player.x, player.z);
    if (x != player.x || z != player.z) {
        GamePlayerBob(running, x, z);
    } else {
        player.bobClock = 0;
    }
    player.x = x;
    player.z = z;
}

// One tick of the player from the set's action and control events.
void GamePlayerUpdate(const inputBuffer& actions, const inputBuffer& controls) {
    gamePlayer& player = EditPlayer();
    bool chatOpened = false;
    bool tossPressed = false;
    for (const inputEvent& event : actions) {
        if (event.id == GameControls.actions[gameActionTossEgg] && event.value > 0) {
            tossPressed = true;
        }
        chatOpened = HandleActionEvent(event, controls);
        if (chatOpened) {
            break;
        }
    }
    // The options screen takes over at the Escape's release, though the
    // change waits for the pass to end: a mouse movement after it, in these
    // events or in a later tick, is the player's on that screen.
    const auto escape = std::find_if(controls.begin(), controls.end(), [](const inputEvent& e) {
        return e.id == escapeKey && e.value == 0;
    });
    if (!optionsAsked) {
        MovePlayer({controls.begin(), escape});
    }
    AudioListenerSetOrientation(player.viewAngle);
    AudioListenerSetPosition(player.x, player.bob, player.z);
    // A click pressed and released between two passes is gone from the
    // values when the tick looks: its press in the events tosses too.
    if (tossPressed || InputActionGetValue(GameControls.actions[gameActionTossEgg]) > 0) {
        GamePlayerTossEgg();
    }
    if (GameNow() >= player.nextEggTime && player.handEmpty && player.eggs > 0) {
        GameEventSend(gameEventHandFull);
        player.handEmpty = false;
    }
    if (!chatOpened && escape != controls.end()) {
        StateSetCurrent(gameStateOptions);
        optionsAsked = true;
    }
}

void Tick() {
    inputBuffer actions;
    inputBuffer controls;
    InputGetActionEvents(GameControls.set, actions);
    InputGetControlEvents(GameControls.set, controls);
    GamePlayerUpdate(actions, controls);
    GamePickupsUpdate();
    GameEnemiesUpdate();
    GameEggsUpdate();
    PlatformAppProcessMessages();
}

} // namespace

uint32_t GameNow() { return static_cast<uint32_t>(StateGetTime(gameStatePlaying)); }

void GamePlayerResetPosition() {
    gamePlayer& player = EditPlayer();
    player.x = 0;
    player.bob = 0;
    player.z = 0;
}

void GamePlayBegin() {
    gamePlayer& player = EditPlayer();
    player.actions.fill(0);
    player.tickReference = GameNow();
}

void GameUpdate() {
    gamePlayer& player = EditPlayer();
    const uint32_t ticks = (GameNow() - player.tickReference) / tickLength;
    if (ticks > 0) {
        optionsAsked = false;
        InputControlSetActivate(GameControls.set);
        // Once a pass, before its ticks, not every tick: the warp costs round
        // trips to the display. Motion queued before it still counts, from the
        // centre, and the warp's own motion counts as none.
        InputPointerCentreCursor(game.display);
        for (uint32_t i = 0; i < ticks; ++i) {
            Tick();
        }
        player.tickReference = GameNow();
        InputUpdate();
        LevelSortEntities();
    }
    if (game.cheats.infoReadout) {
        GameEventSend(gameEventSetInfo);
    }
}

void GamePlayerTossEgg() {
    gamePlayer& player = EditPlayer();
    const uint32_t now = GameNow();
    if (player.eggs <= 0 || now < player.nextEggTime) {
        return;
    }
    const int32_t slot = gameBoard::FreeEggSlot();
    if (slot == 0) {
        return;
    }
    if (!game.cheats.endlessEggs) {
        GamePlayerSetEggs(player.eggs - 1);
    }
    GameEventSend(gameEventHandEmpty);
    player.handEmpty = true;
    entity& egg = EditEntity(slot);
    egg.type = entityKind::playerEgg;
    egg.inUse = true;
    egg.frame = 1;
    egg.nextFrameTime = now + 167;
    egg.heading = static_cast<float>(player.viewAngle * degrees);
    egg.x = static_cast<float>(player.x);
    egg.z = static_cast<float>(player.z);
    egg.timestamp = now;
    player.nextEggTime = now + eggReload;
    gameBoard::PlaySoundAt(egg.sound, gameContent::eggWhistleSound, soundCategoryPlaced, true,
                           soundRatingEggFlight, player.x, player.z);
}

void GamePlayerSetEggs(int32_t n) {
    EditPlayer().eggs = UtilClamp(n, 0, 12);
    if (game.scripts.hud > 0) {
        GameEventSend(gameEventSetEggs);
    }
}

void GamePlayerSetHealth(int32_t n) {
    gamePlayer& player = EditPlayer();
    n = UtilClamp(n, 0, 100);
    if (n < player.health) {
        GameEventSend(gameEventFlashHit);
    }
    player.health = n;
    if (game.scripts.hud > 0) {
        GameEventSend(gameEventSetHealth);
    }
}
