// gameContentNames: every content file the game opens by a fixed name (the
// levels it can reach included). The game opens them through these names,
// and the content check lists them all with GameContentNames.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gameContent {

// In the order of the game's sprite models.
inline constexpr auto sprites = std::to_array<const char*>({
    "Bin\\Sprites\\Carton.bmp",      "Bin\\Sprites\\DidUvurizo1.bmp",
    "Bin\\Sprites\\DidUvurizo2.bmp", "Bin\\Sprites\\DidUvurizo3.bmp",
    "Bin\\Sprites\\DidUvurizo4.bmp", "Bin\\Sprites\\DidUvurizo5.bmp",
    "Bin\\Sprites\\DidUvurizo6.bmp", "Bin\\Sprites\\DidUvurizo7.bmp",
    "Bin\\Sprites\\Egg1.bmp",        "Bin\\Sprites\\Egg2.bmp",
    "Bin\\Sprites\\Egg3.bmp",        "Bin\\Sprites\\Health.bmp",
    "Bin\\Sprites\\Nest Egg.bmp",    "Bin\\Sprites\\Scrambler1.bmp",
    "Bin\\Sprites\\Scrambler2.bmp",  "Bin\\Sprites\\Scrambler3.bmp",
    "Bin\\Sprites\\Scrambler4.bmp",  "Bin\\Sprites\\Scrambler5.bmp",
    "Bin\\Sprites\\Scrambler6.bmp",  "Bin\\Sprites\\Splatter.bmp",
});

// A constant added among these single names does not reach the content check by itself: it must
// also go into the braced list inside GameContentNames.
inline constexpr const char* mapEnemy = "Bin\\Hud\\Images\\mapindenemy.bmp";
inline constexpr const char* mapItem = "Bin\\Hud\\Images\\mapinditem.bmp";
inline constexpr const char* mapPlayer = "Bin\\Hud\\Images\\mapindplayer.bmp";
inline constexpr const char* mapPicture = "Bin\\Hud\\Images\\Map.gif";

inline constexpr const char* menuMusic = "Bin\\Music\\menu.ogg";

inline constexpr const char* cameraSound = "Bin\\Sounds\\camera.wav";
inline constexpr const char* pickUpSound = "Bin\\Sounds\\pick up.wav";
inline constexpr const char* respawnSound = "Bin\\Sounds\\respawn.wav";
inline constexpr const char* eggWhistleSound = "Bin\\Sounds\\egg whistle.wav";
inline constexpr const char* eggSplatSound = "Bin\\Sounds\\egg splat.wav";
inline constexpr const char* didUvurizoDefeatedSound = "Bin\\Sounds\\defeated diduvurizo.wav";
inline constexpr const char* scramblerGruntSound = "Bin\\Sounds\\grunt scrambler.wav";
inline constexpr const char* playerGruntSound = "Bin\\Sounds\\grunt player.wav";
inline constexpr const char* playerDefeatedSound = "Bin\\Sounds\\defeated player.wav";
inline constexpr const char* scramblerDefeatedSound = "Bin\\Sounds\\defeated scrambler.wav";

// A taunt is its stem + 1 to tauntCount + ".ogg".
inline constexpr const char* scramblerTaunt = "Bin\\Sounds\\taunt scrambler";
// Only a stem, not the name of a file, so GameContentNames keeps it out of the fixed names and
// passes it to Taunt with each number.
inline constexpr const char* macchickenTaunt = "Bin\\Sounds\\taunt macchicken";
// Both stems share this count: raising it to 4 would list two more files, one for each stem.
inline constexpr int32_t tauntCount = 3;

inline constexpr const char* briefingScript = "Bin\\Menus\\Scripts\\briefing.vmc";
inline constexpr const char* cheatScript = "Bin\\Menus\\Scripts\\cheat.vmc";
inline constexpr const char* defeatedScript = "Bin\\Menus\\Scripts\\defeated.vmc";
inline constexpr const char* mainMenuScript = "Bin\\Menus\\Scripts\\mainmenu.vmc";
inline constexpr const char* optionsScript = "Bin\\Menus\\Scripts\\optionsMenu.vmc";
inline constexpr const char* pausedScript = "Bin\\Menus\\Scripts\\Paused.vmc";
inline constexpr const char* screenshotScript = "Bin\\Menus\\Scripts\\screenshot.vmc";
inline constexpr const char* victoryScript = "Bin\\Menus\\Scripts\\victory.vmc";
inline constexpr const char* hudScript = "Bin\\Hud\\hud.vmc";

// The levels the menus and the victory screen reach.
inline constexpr auto levels = std::to_array<int32_t>({1, 2, 91, 92});

// The std::string from to_string makes each + join text, where a plain pointer plus n would move
// the pointer. Taunt(scramblerTaunt, 2) ends in "taunt scrambler2.ogg", and n is not checked
// against tauntCount.
inline std::string Taunt(const char* stem, int32_t n) { return stem + std::to_string(n) + ".ogg"; }

// The number picks the folder while the file name stays the same: 91 gives Level91 and then
// Level.lev. It is neither padded nor checked against levels, so another number yields a path that
// GameContentNames does not list.
inline std::string LevelFile(int32_t level) {
    return "Bin\\Levels\\Level" + std::to_string(level) + "\\Level.lev";
}

} // namespace gameContent

// Builds a new list on each call, in four runs: 20 sprites, 24 fixed names, 6 taunts and 4 levels,
// 54 names in all. It only assembles the names and does not look for the files.
inline std::vector<std::string> GameContentNames() {
    using namespace gameContent;
    // Copies the whole array into strings, so a sprite added there is listed with no change here.
    std::vector<std::string> names(sprites.begin(), sprites.end());
    // The braces hold const char* values only, so the taunts and levels, whose names are built as
    // std::string, have loops of their own below.
    for (const char* name : {mapEnemy,
                             mapItem,
                             mapPlayer,
                             mapPicture,
                             menuMusic,
                             cameraSound,
                             pickUpSound,
                             respawnSound,
                             eggWhistleSound,
                             eggSplatSound,
                             didUvurizoDefeatedSound,
                             scramblerGruntSound,
                             playerGruntSound,
                             playerDefeatedSound,
                             scramblerDefeatedSound,
                             briefingScript,
                             cheatScript,
                             defeatedScript,
                             mainMenuScript,
                             optionsScript,
                             pausedScript,
                             screenshotScript,
                             victoryScript,
                             hudScript}) {
        names.emplace_back(name);
    }
    for (const char* stem : {scramblerTaunt, macchickenTaunt}) {
        // File numbers start at 1, so the last one, tauntCount itself, is included.
        for (int32_t n = 1; n <= tauntCount; n++) {
            names.push_back(Taunt(stem, n));
        }
    }
    // Takes its numbers from the array, so a level added there has its file listed too.
    for (int32_t level : levels) {
        names.push_back(LevelFile(level));
    }
    return names;
}
