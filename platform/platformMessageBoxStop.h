// platformMessageBoxStop: stop signals while a message box is open. The
// system's box is shown by a child process that the caller waits for; a stop
// signal then ends that child, and the signal is handed on once the box has
// returned, so the program stops as it does at any other moment. Only the
// message box files use it.
#pragma once

// From just before the box until it has returned. SIGTERM, SIGINT and SIGHUP
// are caught unless the program ignores them; a process forked in between (the box's) starts with
// their default handling, dies with the program, and is killed by a stop signal.
void PlatformMessageBoxStopBegin();
// Puts back the handling from before Begin; true when a stop signal came
// while the box was open, which that handling has then been given.
bool PlatformMessageBoxStopEnd();
