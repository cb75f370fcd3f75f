// fakeClock: a scoped tick source for tests. While it lives,
// PlatformClockGetTicks gives its value, which moves only when told.
#pragma once

#include <cstdint>

class FakeClock {
  public:
    explicit FakeClock(uint32_t start = 1000);
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void set(uint32_t ticks);
    // Wraps like the real counter.
    void advance(uint32_t ms);
    uint32_t now() const;
};
