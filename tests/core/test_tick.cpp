// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The tick that seeds the start: the clock's reading as a 32-bit count of milliseconds, which wraps about
// every 49.7 days, and the source that tests put in its place.

#include "tick.h"

#include <doctest/doctest.h>

#include <cstdint>
#include <string>

TEST_CASE("a clock reading is its whole milliseconds, wrapping at 2^32")
{
    // 2^32 ms is 4,294,967.296 s.
    const struct
    {
        const char *name;
        std::int64_t seconds;
        std::int64_t nanoseconds;
        std::uint32_t expected;
    } rows[] = {
        {"the start", 0, 0, 0},
        {"nanoseconds truncated, not rounded", 0, 999'999'999, 999},
        {"a second and a half millisecond", 1, 500'000, 1000},
        {"just before 2^32 ms", 4'294'967, 295'999'999, 4'294'967'295},
        {"at 2^32 ms", 4'294'967, 296'000'000, 0},
        {"within the first millisecond after it", 4'294'967, 296'999'999, 0},
        {"just after 2^32 ms", 4'294'967, 297'000'000, 1},
        {"just before 2 × 2^32 ms", 8'589'934, 591'999'999, 4'294'967'295},
        {"at 2 × 2^32 ms", 8'589'934, 592'000'000, 0},
        {"just after 2 × 2^32 ms", 8'589'934, 593'000'000, 1},
        {"at 3 × 2^32 ms", 12'884'901, 888'000'000, 0},
        {"at 1000 × 2^32 ms", 4'294'967'296, 0, 0},
        {"12,345 ms after 1000 × 2^32 ms", 4'294'967'308, 345'000'000, 12'345},
        {"60 days: 5,184,000,000 − 2^32", 5'184'000, 0, 889'032'704},
        {"the wall clock at 2026-01-01, as the web page reads it", 1'767'225'600, 123'456'789, 1'994'041'467},
    };
    for (const auto &row : rows) {
        INFO(std::string(row.name));
        CHECK(tick::fromClock(row.seconds, row.nanoseconds) == row.expected);
    }
}

TEST_CASE("a replaced tick source is used and can be restored")
{
    tick::Source system = tick::replaceSource([] { return 42u; });
    CHECK(tick::count() == 42u);
    tick::replaceSource(system);
    // Read in this order, the restored count lies between two readings of the system's. Each is compared as
    // the time since the first, which a clock that runs forward cannot make negative, even across the 32-bit
    // wrap.
    const std::uint32_t before = tick::systemCount();
    const std::uint32_t restored = tick::count();
    const std::uint32_t after = tick::systemCount();
    INFO("restored ", restored, ", system ", before, " before, ", after, " after");
    CHECK(restored - before <= after - before);
}
