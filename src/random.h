// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The program's one pseudo-random sequence: MT19937, re-seeded at will.
namespace rng {

// Restarts the sequence from seed.
void reseed(std::uint32_t seed);

// The next 32-bit output of the sequence.
std::uint32_t next();

// The next output, mapped onto 0 … n − 1.
std::uint32_t below(std::uint32_t n);

// Maps one 32-bit output u onto 0 … n − 1: the upper 32 bits of the 64-bit product u × n.
constexpr std::uint32_t scale(std::uint32_t u, std::uint32_t n)
{
    return static_cast<std::uint32_t>((std::uint64_t{u} * n) >> 32);
}

} // namespace rng
