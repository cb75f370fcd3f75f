// UntGameThread: the game as the launcher sees it: start-up, the frame its
// host loop calls, shut-down and its display request. Everything runs on the
// user-interface thread inside the launcher's host loop.
#pragma once

// True when the game is ready to run; false after a logged failure.
bool GameInit();
// False once the game has ended (quit or fatal error), else true.
bool GameFrame();
void GameShutdown();
// True when the game ended in its fatal state.
bool GameEndedFatally();
// Full screen only: gives the desktop its modes back and minimises.
void GameDisplayMinimize();
