// fakeClock: one process-wide fake tick value behind PlatformClockSetSource.
#include "tests/support/fakeClock.h"

#include "platform/platformClock.h"

namespace {

// Answers the platform clock from one file-wide tick value while a FakeClock lives; instances
// would share that value and the source, so keep one alive at a time.
uint32_t fakeTicks = 0;

uint32_t fakeSource() { return fakeTicks; }

} // namespace

FakeClock::FakeClock(uint32_t start) {
    fakeTicks = start;
    PlatformClockSetSource(fakeSource);
}

FakeClock::~FakeClock() { PlatformClockSetSource(nullptr); }

void FakeClock::set(uint32_t ticks) { fakeTicks = ticks; }

void FakeClock::advance(uint32_t ms) { fakeTicks += ms; }

uint32_t FakeClock::now() const { return fakeTicks; }
