// gameUnitsStart: unit start-up and shut-down for the game fixtures.
#include "tests/support/gameUnitsStart.h"

#include "framework/zukAudio.h"
#include "framework/zukLog.h"
#include "game/UntMain.h"
#include "platform/platformApp.h"
#include "tests/support/fakeOpenAL.h"

// Brings the game units up over a fake OpenAL table and takes them down again, leaving the
// application running.
void GameUnitsStart(const std::string& logFolder) {
    FakeOpenALReset();
    if (!PlatformAppStarted()) {
        PlatformAppStart();
    }
    // The fake table goes in before the units initialise, since that includes audio.
    AudioOpenALSetTable(&FakeOpenALTable());
    MainUnitsInitialise();
    if (!logFolder.empty()) {
        LogSetFolder(logFolder);
    }
}

void GameUnitsStop() {
    MainUnitsFinalise();
    AudioOpenALSetTable(nullptr);
}
