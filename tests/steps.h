// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Random sequences of the six buttons for the property tests of every back end, and their shrinking: plain
// C++.

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// The six buttons by their number in the form: BitBtn1 … BitBtn6.
enum Button { SetUp = 1, Up, Down, Left, Right, Result };

struct Step
{
    int button;
    std::uint32_t tick; // what the tick reads, for a set-up
};

// A sequence as one letter a button (set-up S with its tick, up u, down d, left l, right r, result R).
inline std::string describe(const std::vector<Step> &steps)
{
    std::string text;
    for (const Step &step : steps) {
        text += "SudlrR"[step.button - 1];
        if (step.button == SetUp)
            text += "(" + std::to_string(step.tick) + ")";
    }
    return text;
}

inline std::vector<Step> randomSteps(std::uint32_t seed, int count)
{
    std::mt19937 mt(seed);
    std::uniform_int_distribution<int> percent(0, 99);
    // A few ticks recur, so that set-ups repeat their starts; the edges of the count come up too.
    const std::array<std::uint32_t, 4> recurring{0, 0xFFFFFFFF, 5489, seed};
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        const int p = percent(mt);
        const int button = p < 4 ? SetUp : p < 16 ? Result : Up + (p % 4);
        const std::uint32_t tick = percent(mt) < 30 ? recurring[mt() % recurring.size()] : std::uint32_t(mt());
        steps.push_back({button, tick});
    }
    return steps;
}

// The shortest sequence found that still fails: chunks dropped while it keeps failing. fails(steps) plays
// a sequence afresh and says whether it failed.
template<class Fails> std::vector<Step> shrink(std::vector<Step> steps, Fails fails)
{
    for (std::size_t chunk = steps.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t at = 0; at + chunk <= steps.size();) {
            std::vector<Step> shorter = steps;
            shorter.erase(shorter.begin() + std::ptrdiff_t(at), shorter.begin() + std::ptrdiff_t(at + chunk));
            if (fails(shorter))
                steps = std::move(shorter);
            else
                at += chunk;
        }
    }
    return steps;
}
