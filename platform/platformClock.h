// platformClock: the 32-bit millisecond tick counter (monotonic, wraps like
// the original), replaceable by tests, plus wall-clock readings for the log
// stamp and for seeding random numbers.
#pragma once

#include <cstdint>
#include <string>

// Milliseconds since an arbitrary start; wraps after 2^32 ms.
uint32_t PlatformClockGetTicks();
// Replaces the tick source (tests); nullptr restores the monotonic clock.
void PlatformClockSetSource(uint32_t (*source)());
void PlatformClockSleep(uint32_t ms);

// Milliseconds since midnight UTC: ((h * 60 + m) * 60 + s) * 1000 + ms.
uint32_t PlatformClockGetUtcTimeOfDay();
// Replaces the time-of-day source (tests); nullptr restores the system clock.
void PlatformClockSetUtcSource(uint32_t (*source)());
// Today's local date as M/D/YYYY and time of day as H:MM:SS AM/PM.
std::string PlatformClockGetDateText();
std::string PlatformClockGetTimeText();
