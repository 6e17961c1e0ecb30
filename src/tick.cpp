// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tick.h"

#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

namespace tick {
namespace {

Source &currentSource()
{
    static Source source = systemCount;
    return source;
}

} // namespace

std::uint32_t systemCount()
{
#ifdef _WIN32
    return ::GetTickCount();
#else
    // The boot clock keeps counting through suspend, as the Windows count does. A browser has no boot
    // clock (emscripten's fails, and the count would be 0 every time), and its monotonic clock,
    // performance.now(), starts anew at every load of the page; its wall clock, Date.now(), runs on.
#ifdef __EMSCRIPTEN__
    const clockid_t clock = CLOCK_REALTIME;
#else
    const clockid_t clock = CLOCK_BOOTTIME;
#endif
    timespec now{};
    clock_gettime(clock, &now);
    return fromClock(now.tv_sec, now.tv_nsec);
#endif
}

std::uint32_t fromClock(std::int64_t seconds, std::int64_t nanoseconds)
{
    const auto ms = std::uint64_t(seconds) * 1000 + std::uint64_t(nanoseconds) / 1'000'000;
    return static_cast<std::uint32_t>(ms);
}

std::uint32_t count()
{
    return currentSource()();
}

Source replaceSource(Source source)
{
    return std::exchange(currentSource(), std::move(source));
}

} // namespace tick
