// platformClock: tick counter on CLOCK_MONOTONIC, sleeps and wall-clock texts.
// Depends on <chrono>, <thread> and <ctime> only.
#include "platform/platformClock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {

// A null source means the real clock: PlatformClockGetTicks and PlatformClockGetUtcTimeOfDay test
// these two pointers on each call, so a source can be set or removed at any moment.
uint32_t (*tickSource)() = nullptr;
uint32_t (*utcSource)() = nullptr;

uint32_t monotonicTicks() {
    using namespace std::chrono;
    // The steady clock never runs backwards, so changing the system's date or time does not
    // disturb tick differences.
    const auto now = duration_cast<milliseconds>(steady_clock::now().time_since_epoch());
    // Truncation to 32 bits is the wrap the callers expect.
    return static_cast<uint32_t>(static_cast<uint64_t>(now.count()));
}

std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

} // namespace

uint32_t PlatformClockGetTicks() { return tickSource != nullptr ? tickSource() : monotonicTicks(); }

void PlatformClockSetSource(uint32_t (*source)()) { tickSource = source; }

void PlatformClockSleep(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

uint32_t PlatformClockGetUtcTimeOfDay() {
    if (utcSource != nullptr) {
        return utcSource();
    }
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    constexpr int64_t msPerDay = 24LL * 60 * 60 * 1000;
    // The remainder drops the whole days since the epoch: 90,061,000 ms is one day and 3,661,000
    // ms, which gives 01:01:01.
    return static_cast<uint32_t>(sinceEpoch.count() % msPerDay);
}

void PlatformClockSetUtcSource(uint32_t (*source)()) { utcSource = source; }

std::string PlatformClockGetDateText() {
    const std::tm local = localNow();
    // tm_mon counts from 0 and tm_year from 1900, hence the additions.
    return std::to_string(local.tm_mon + 1) + "/" + std::to_string(local.tm_mday) + "/" +
           std::to_string(local.tm_year + 1900);
}

std::string PlatformClockGetTimeText() {
    const std::tm local = localNow();
    // Hours 0 and 12 both show as 12, and 15 shows as 3; AM or PM below tells them apart.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d %s", hour12, local.tm_min, local.tm_sec,
                  local.tm_hour < 12 ? "AM" : "PM");
    return text;
}
