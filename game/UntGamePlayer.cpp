// UntGamePlayer: the player's fields, the simulation pass, the player's tick
// and the writers of health and eggs. Depends on UntGameThread, zukInput,
// zukState, zukAudio, zukUtilities and the platform's message pump.
#include "game/UntGameBoard.h"
#include "game/gameContentNames.h"

#include "framework/zukAudio.h"
#include "framework/zukInput.h"
#include "framework/zukState.h"
#include "framework/zukUtilities.h"
#include "platform/platformApp.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

gamePlayer GamePlayer;

namespace {

constexpr uint32_t tickLength = 10;
constexpr double walkStep = 0.03;
constexpr double turnStep = 1.8;
constexpr uint32_t eggReload = 400;
constexpr int32_t escapeKey = 36;
constexpr double degrees = std::numbers::pi / 180;

// Position in GamePlayer.actions of a movement action, -1 for the others.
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
        GamePlayer.actions[static_cast<size_t>(slot)] = event.value;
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
double MovedTurn(gameAction action, const inputBuffer& controls) {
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
    return static_cast<double>(GamePlayer.actions[plus]) - GamePlayer.actions[minus];
}

// A step along the heading, limited to the speed both ways: a mouse bound to
// a movement action gives far more than 100 and would jump cells.
void Step(double& x, double& z, double amount, double speed, double heading) {
    const double step = std::clamp(amount * speed / 100, -speed, speed);
    const double a = heading * degrees;
    z -= std::cos(a) * step;
    x += std::sin(a) * step;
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
    InputPointerCentreCursor(game.display);
    PlatformAppProcessMessages();
}

} // namespace

uint32_t GameNow() { return static_cast<uint32_t>(StateGetTime(gameStatePlaying)); }

void GameUpdate() {
    const uint32_t ticks = (GameNow() - GamePlayer.tickReference) / tickLength;
    if (ticks > 0) {
        InputControlSetActivate(GameControls.set);
        for (uint32_t i = 0; i < ticks; ++i) {
            Tick();
        }
        GamePlayer.tickReference = GameNow();
        InputUpdate();
        LevelSortEntities();
    }
    if (game.cheats.infoReadout) {
        GameEventSend(gameEventSetInfo);
    }
}

void GamePlayerUpdate(const inputBuffer& actions, const inputBuffer& controls) {
    bool chatOpened = false;
    for (const inputEvent& event : actions) {
        chatOpened = HandleActionEvent(event, controls);
        if (chatOpened) {
            break;
        }
    }
    const double forward = ActionDifference(1, 0);
    const double strafe = ActionDifference(3, 2);
    GamePlayer.actions[4] = HeldTurn(gameActionTurnLeft);
    GamePlayer.actions[5] = HeldTurn(gameActionTurnRight);
    const double turn = ActionDifference(5, 4) + MovedTurn(gameActionTurnRight, controls) -
                        MovedTurn(gameActionTurnLeft, controls);
    double x = game.playerX;
    double z = game.playerZ;
    const bool running = InputActionGetValue(GameControls.actions[gameActionRun]) > 0;
    const double speed = running ? 2 * walkStep : walkStep;
    if (strafe != 0) {
        Step(x, z, strafe, speed, GamePlayer.viewAngle + 90);
    }
    if (forward != 0) {
        Step(x, z, forward, speed, GamePlayer.viewAngle);
    }
    if (turn != 0) {
        GamePlayer.viewAngle += turn * turnStep / 100;
    }
    GamePlayerCollide(x, z, game.playerX, game.playerZ);
    if (x != game.playerX || z != game.playerZ) {
        GamePlayerBob(running, x, z);
    } else {
        GamePlayer.bobClock = 0;
    }
    game.playerX = x;
    game.playerZ = z;
    AudioListenerSetOrientation(GamePlayer.viewAngle);
    AudioListenerSetPosition(game.playerX, game.playerBob, game.playerZ);
    if (InputActionGetValue(GameControls.actions[gameActionTossEgg]) > 0) {
        GamePlayerTossEgg();
    }
    if (GameNow() >= GamePlayer.nextEggTime && GamePlayer.handEmpty && GamePlayer.eggs > 0) {
        GameEventSend(gameEventHandFull);
        GamePlayer.handEmpty = false;
    }
    for (const inputEvent& event : controls) {
        if (!chatOpened && event.id == escapeKey && event.value == 0) {
            StateSetCurrent(gameStateOptions);
        }
    }
}

void GamePlayerTossEgg() {
    const uint32_t now = GameNow();
    if (GamePlayer.eggs <= 0 || now < GamePlayer.nextEggTime) {
        return;
    }
    const int32_t slot = gameBoard::FreeEggSlot();
    if (slot == 0) {
        return;
    }
    if (!game.cheats.endlessEggs) {
        GamePlayerSetEggs(GamePlayer.eggs - 1);
    }
    GameEventSend(gameEventHandEmpty);
    GamePlayer.handEmpty = true;
    entity& egg = GameLevel.entities[static_cast<size_t>(slot)];
    egg.type = 7;
    egg.state = 1;
    egg.frame = 1;
    egg.nextFrameTime = now + 167;
    egg.heading = static_cast<float>(GamePlayer.viewAngle * degrees);
    egg.x = static_cast<float>(game.playerX);
    egg.z = static_cast<float>(game.playerZ);
    egg.timestamp = now;
    GamePlayer.nextEggTime = now + eggReload;
    gameBoard::PlaySoundAt(egg.sound, gameContent::eggWhistleSound, 3, true, 8, game.playerX,
                           game.playerZ);
}

void GamePlayerSetEggs(int32_t n) {
    GamePlayer.eggs = UtilClamp(n, 0, 12);
    if (game.scripts.hud > 0) {
        GameEventSend(gameEventSetEggs);
    }
}

void GamePlayerSetHealth(int32_t n) {
    n = UtilClamp(n, 0, 100);
    if (n < GamePlayer.health) {
        GameEventSend(gameEventFlashHit);
    }
    GamePlayer.health = n;
    if (game.scripts.hud > 0) {
        GameEventSend(gameEventSetHealth);
    }
}
