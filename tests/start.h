// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where set-up starts when the tick reads tick, worked out apart from the program: plain C++, for the tests
// of every back end.

#include "figures.h"

#include <cstdint>
#include <random>

// The start that set-up picks when the tick reads 5489, the reference seed of the generator.
inline constexpr std::uint32_t referenceTick = 5489;
inline constexpr pictures::Point referenceStartPoint{162, 27};

// The generator's first output gives x, its second y, each the upper half of the 64-bit product of the
// output and 200.
inline pictures::Point startPointFromTick(std::uint32_t tick)
{
    std::mt19937 mt(tick);
    const auto onField = [&mt] { return std::int32_t((std::uint64_t(std::uint32_t(mt())) * 200) >> 32); };
    const std::int32_t x = onField();
    return {x, onField()};
}
