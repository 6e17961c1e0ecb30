// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The field on a high-density screen, by the rule of docs/hidpi.md: each component's edges round to the
// nearest device pixel (halves up), and each device pixel shows the picture pixel under its centre.

#include "guarded.h"
#include "layout.h"
#include "magnify.h"

#include <doctest/doctest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Scale
{
    int numerator;
    int denominator;
    double value() const { return double(numerator) / denominator; }
};

constexpr Scale scales[] = {{5, 4}, {3, 2}, {7, 4}, {2, 1}, {9, 4}, {5, 2}, {3, 1}};

// The picture pixel at (x, y) holds its own coordinates, so that every device pixel tells which it shows.
constexpr std::uint32_t labelled(int x, int y)
{
    return 0xFF000000u | std::uint32_t(y) << 12 | std::uint32_t(x);
}

// The picture pixel under the centre of device pixel i, at that scale: the centre lies at (i + ½) / scale
// in the picture, on pixel p where p ≤ it < p + 1.
int underCentre(int i, double scale)
{
    return int(std::floor((i + 0.5) / scale));
}

} // namespace

TEST_CASE("edges round to the nearest device pixel, halves up")
{
    const struct
    {
        int logical;
        Scale scale;
        int expected;
    } rows[] = {
        // "<" from 275 to 308, 33 wide: at 150 % from 412.5, up to 413, to 462, so 49 wide.
        {275, {3, 2}, 413},
        {308, {3, 2}, 462},
        // At 125 %: 343.75 to 385, 41 wide; at 175 %: 481.25 to 539, 58; at 200 %: 550 to 616.
        {275, {5, 4}, 344},
        {308, {5, 4}, 385},
        {275, {7, 4}, 481},
        {308, {7, 4}, 539},
        {275, {2, 1}, 550},
        {308, {2, 1}, 616},
        // The field from 15 to 215 at 150 %: 22.5 and 322.5, up to 23 and 323, 300 wide.
        {15, {3, 2}, 23},
        {215, {3, 2}, 323},
        {0, {3, 2}, 0},
        // Left of the window: −1.5 and −4.5 round up as well, to −1 and −4; −1.25 to −1.
        {-1, {3, 2}, -1},
        {-3, {3, 2}, -4},
        {-1, {5, 4}, -1},
    };
    for (const auto &row : rows) {
        INFO(row.logical, " at ", row.scale.numerator, "/", row.scale.denominator);
        CHECK(magnify::deviceEdge(row.logical, row.scale.numerator, row.scale.denominator) == row.expected);
    }
    CHECK(magnify::deviceEdge(308, 3, 2) - magnify::deviceEdge(275, 3, 2) == 49);
}

TEST_CASE("every edge of the window's components rounds by the rule")
{
    for (const LayoutRow &row : windowLayout()) {
        const int edges[] = {row.left, row.left + row.width, row.top, row.top + row.height};
        for (const Scale &scale : scales) {
            for (const int edge : edges) {
                INFO(row.name, ": edge ", edge, " at ", scale.value());
                CHECK(magnify::deviceEdge(edge, scale.numerator, scale.denominator)
                    == int(std::floor(edge * scale.value() + 0.5)));
            }
        }
    }
}

TEST_CASE("each device pixel shows the picture pixel under its centre")
{
    // At 150 %, centres 0.5, 1.5, 2.5 … lie at 0.33, 1 (on the line: the latter), 1.67, 2.33, 3, 3.67; at
    // 200 %, at 0.25, 0.75, 1.25 …
    const int atOneAndAHalf[] = {0, 1, 1, 2, 3, 3};
    const int atTwo[] = {0, 0, 1, 1, 2, 2};
    for (int i = 0; i < 6; ++i) {
        CHECK(magnify::pixelUnder(i, 300, 200) == atOneAndAHalf[i]);
        CHECK(magnify::pixelUnder(i, 400, 200) == atTwo[i]);
    }
    CHECK(magnify::pixelUnder(299, 300, 200) == 199);
    CHECK(magnify::pixelUnder(399, 400, 200) == 199);

    std::vector<std::uint32_t> pixels(200 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            pixels[std::size_t(y * 200 + x)] = labelled(x, y);
    const TSurface picture{200, 200, 200, pixels.data()};
    const struct
    {
        const char *name;
        double scale;
        int whole;
        int left;
        int top;
        int width;
        int height;
    } rows[] = {
        {"the whole at 150 %", 1.5, 300, 0, 0, 300, 300},
        {"the whole at 200 %", 2, 400, 0, 0, 400, 400},
        {"a part at 150 %", 1.5, 300, 37, 11, 50, 40},
        {"a part at 200 %", 2, 400, 351, 0, 49, 400},
    };
    for (const auto &row : rows) {
        INFO(std::string(row.name));
        GuardedSurface out(row.width, row.height, 0);
        magnify::magnify(picture, row.whole, row.whole, row.left, row.top, out.surface());
        CHECK(out.touchedGuard() == "");
        int wrong = 0;
        for (int y = 0; y < row.height; ++y) {
            for (int x = 0; x < row.width; ++x) {
                const std::uint32_t expected
                    = labelled(underCentre(row.left + x, row.scale), underCentre(row.top + y, row.scale));
                if (out.at(x, y) != expected && wrong++ == 0)
                    FAIL_CHECK("device pixel (", row.left + x, ", ", row.top + y, ") shows picture pixel (",
                        out.at(x, y) & 0xFFF, ", ", out.at(x, y) >> 12 & 0xFFF, "), expected (",
                        expected & 0xFFF, ", ", expected >> 12 & 0xFFF, ")");
            }
        }
        CHECK(wrong == 0);
    }
}
