// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "random.h"

#include <random>

namespace rng {
namespace {

std::mt19937 &generator()
{
    static std::mt19937 mt;
    return mt;
}

} // namespace

void reseed(std::uint32_t seed)
{
    generator().seed(seed);
}

std::uint32_t next()
{
    return static_cast<std::uint32_t>(generator()());
}

std::uint32_t below(std::uint32_t n)
{
    return scale(next(), n);
}

} // namespace rng
