// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where a trial starts: the generator and the mapping of its outputs onto the field.

#include "random.h"

#include <doctest/doctest.h>

#include <cstdint>
#include <string>

TEST_CASE("the generator gives the reference sequence")
{
    rng::reseed(5489);
    CHECK(rng::next() == 3499211612u);
    for (int i = 2; i < 10000; ++i)
        rng::next();
    CHECK(rng::next() == 4123659995u);

    rng::reseed(5489); // re-seeding restarts the sequence
    CHECK(rng::next() == 3499211612u);
}

TEST_CASE("outputs map onto the field")
{
    const struct
    {
        const char *name;
        std::uint32_t output;
        std::uint32_t expected;
    } rows[] = {
        {"0", 0u, 0u},
        {"largest", 0xFFFFFFFFu, 199u},
        {"just below half", 0x7FFFFFFFu, 99u},
        {"half", 0x80000000u, 100u},
        // 2^32 / 200 = 21,474,836.48 and 199 × 2^32 / 200 = 4,273,492,459.52: where the first value ends and the
        // second begins, and where the last begins.
        {"end of the first", 21474836u, 0u},
        {"start of the second", 21474837u, 1u},
        {"start of the last", 4273492460u, 199u},
        {"end of the last but one", 4273492459u, 198u},
        {"first reference output", 3499211612u, 162u},
        {"second reference output", 581869302u, 27u},
    };
    for (const auto &row : rows) {
        INFO(std::string(row.name));
        CHECK(rng::scale(row.output, 200) == row.expected);
    }
}

TEST_CASE("below() maps the next output")
{
    rng::reseed(5489);
    CHECK(rng::below(200) == 162u);
    CHECK(rng::below(200) == 27u);
}
