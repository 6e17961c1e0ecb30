// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing layer alone: colour values, the pixel rules of its two figures, clipping, and boxes that the
// picture cannot hold. Every surface lies inside a larger buffer whose guard pixels no figure may touch.

#include "canvas.h"
#include "figures.h"
#include "guarded.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace pictures;

// Stands in the global namespace beside TBox, not in the unnamed one below: comparing two
// std::vector<TBox> looks this operator up by argument from inside std, and that lookup does not
// follow the implicit using-directive of an unnamed namespace.
bool operator==(const TBox &a, const TBox &b)
{
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// doctest prints both sides of a failed check through operator<<, so the coordinates appear in the
// failure message. The second point is the excluded corner, as in the box itself.
std::ostream &operator<<(std::ostream &out, const TBox &box)
{
    return out << '(' << box.x1 << ", " << box.y1 << ")-(" << box.x2 << ", " << box.y2 << ')';
}

// Found by argument through the element type TBox, hence global as well. A vector with one box
// prints as "[ (0, 0)-(20, 5) ]", an empty one as "[ ]".
std::ostream &operator<<(std::ostream &out, const std::vector<TBox> &boxes)
{
    out << '[';
    for (const TBox &box : boxes)
        out << ' ' << box;
    return out << " ]";
}

namespace {

// A canvas on a guarded surface, transparent where nothing has drawn, and the changes it reports.
class Drawing
{
public:
    // The callback captures this, so a Drawing has to stay where it was built: in a copy or a
    // moved object the canvas would still report to the first one's list.
    explicit Drawing(int width = 200, int height = 200)
        : surface(width, height, transparent)
        , canvas(surface.surface(), [this](const TBox &changed) { changes.push_back(changed); })
    { }

    // Empty when the surface holds the picture and no guard was touched; else the first difference.
    std::string differenceFrom(const Picture &expected) const
    {
        // The guards come first, so that a stray write is named even when the picture is wrong
        // too. The comparison needs the surface's own stride: rows of a 200-pixel surface start
        // 200 + 2 * 8 + 5 = 221 pixels apart.
        const std::string guard = surface.touchedGuard();
        return guard.empty() ? difference(surface.pixels(), surface.stride(), expected) : guard;
    }

    // The order of these three members matters. The canvas is built last, from a pointer into the
    // surface's buffer and a callback that appends to the list, and is destroyed first, so both
    // outlive it.
    GuardedSurface surface;
    std::vector<TBox> changes;
    TCanvas canvas;
};

} // namespace

TEST_CASE("colours keep red in the low byte")
{
    // White and black read the same with red and blue exchanged, so the other rows carry the test.
    // 0x123456 has three different bytes: blue 0x12, green 0x34, red 0x56, which must come out as
    // 0xFF563412, opaque and with red on top.
    const struct
    {
        const char *name;
        TColor color;
        std::uint32_t expected;
    } rows[] = {
        {"clWhite", clWhite, 0xFFFFFFFF},
        {"clRed", clRed, 0xFFFF0000},
        {"clBlack", clBlack, 0xFF000000},
        {"blue", 0xFF0000, 0xFF0000FF},
        {"mixed", 0x123456, 0xFF563412},
    };
    for (const auto &row : rows) {
        INFO(std::string(row.name));
        CHECK(toPixel(row.color) == row.expected);
    }
}

TEST_CASE("a fill covers the box without its right and bottom edges")
{
    Drawing drawing;
    // White everywhere first: the next comparison then shows red pixels that are missing as well
    // as white ones that were overwritten.
    drawing.canvas.brush = {clWhite, bsSolid};
    drawing.canvas.fillRect({0, 0, 200, 200});
    CHECK(drawing.differenceFrom(Picture(200, 200, white)) == "");

    drawing.canvas.brush = {clRed, bsSolid};
    // Columns 10 to 12 and rows 20 to 21, six pixels in all; column 13 and row 22 must stay white.
    drawing.canvas.fillRect({10, 20, 13, 22});
    Picture expected(200, 200, white);
    for (int y = 20; y < 22; ++y)
        for (int x = 10; x < 13; ++x)
            expected.pixels[std::size_t(y * 200 + x)] = red;
    CHECK(drawing.differenceFrom(expected) == "");
    // The list already holds the report of the white fill, so only the newest entry belongs to
    // this box.
    CHECK(drawing.changes.back() == TBox{10, 20, 13, 22});
}

TEST_CASE("a small ellipse is outlined and filled within its box")
{
    const struct
    {
        const char *name;
        TColor brush;
        // The expected pixel is written down separately from the brush, so that an error in the
        // colour conversion cannot cancel itself out.
        std::uint32_t inside;
    } rows[] = {{"red marker", clRed, red}, {"black disc", clBlack, black}};
    for (const auto &row : rows) {
        INFO(std::string(row.name));
        Drawing drawing;
        drawing.canvas.brush = {row.brush, bsSolid};
        drawing.canvas.ellipse({10, 10, 16, 16});
        Picture expected(200, 200, transparent);
        stampSmallDisc(expected, 10, 10, black, row.inside);
        CHECK(drawing.differenceFrom(expected) == "");
        // Outline and inside together make one report, of exactly the box given.
        CHECK(drawing.changes == std::vector<TBox>{{10, 10, 16, 16}});
    }
}

TEST_CASE("a clear brush draws a thin ring and leaves its inside alone")
{
    Drawing drawing;
    drawing.canvas.brush = {clWhite, bsSolid};
    drawing.canvas.fillRect({0, 0, 200, 200});
    drawing.canvas.brush = {clBlack, bsClear};
    drawing.canvas.ellipse({80, 80, 120, 120});
    // Reading one past column or row 199 is allowed here: at() then returns a guard pixel, which
    // is not black, so the block check below needs no bounds test.
    const GuardedSurface &s = drawing.surface;

    // The extremes start inverted, so that the first black pixel sets all four. If no ring were
    // drawn, they would keep these values and the checks after the loops would fail.
    int left = 200, top = 200, right = -1, bottom = -1;
    int ringPixels = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            INFO("(", x, ", ", y, ")");
            const std::uint32_t pixel = s.at(x, y);
            // REQUIRE ends the test at the first pixel of a third colour; with CHECK, a wrong
            // background could fail 40,000 times.
            REQUIRE((pixel == white || pixel == black));
            if (pixel != black)
                continue;
            ++ringPixels;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
            // Mirror images across both axes of the box: the ring is symmetric.
            CHECK(s.at(199 - x, y) == black);
            // Mirroring across the whole surface is the same as mirroring across the box, since 80
            // to 120 lies centred in 0 to 200: column 80 pairs with 199 - 80 = 119, the last
            // column inside the box.
            CHECK(s.at(x, 199 - y) == black);
            // A 1-px outline holds no 2 × 2 block.
            CHECK_FALSE((s.at(x + 1, y) == black && s.at(x, y + 1) == black && s.at(x + 1, y + 1) == black));
        }
    }
    CHECK(left == 80);
    CHECK(top == 80);
    CHECK(right == 119);
    CHECK(bottom == 119);
    // With an even width and height no pixel lies on an axis, so symmetry splits the ring into
    // four equal quarters of 28 pixels. A gap or a doubled step changes the count even where the
    // extremes still fit.
    CHECK(ringPixels == 112);
    // The inside, and each row across the middle between the outline's two sides, stays white.
    for (int x = 82; x < 118; ++x)
        CHECK(s.at(x, 100) == white);
    // And every pixel as the tests' table has it, which the field's checks compare with.
    Picture expected(200, 200, white);
    stampRing(expected);
    CHECK(drawing.differenceFrom(expected) == "");
}

// A figure cut by the picture's edge keeps the pixels it has inside: it matches the same figure drawn whole
// on a larger picture and cut out afterwards.
TEST_CASE("clipping keeps the same pixels")
{
    // Each x, y is the top-left corner of a 6 × 6 box. At x = 197 the columns 197 to 199 remain.
    // The two "just outside" rows have their centre outside but still show one line of pixels:
    // column 0 for x = -5, row 199 for y = 199.
    const struct
    {
        const char *name;
        int x;
        int y;
    } corners[] = {
        {"left", -3, 50},
        {"top", 50, -2},
        {"right", 197, 50},
        {"bottom", 50, 196},
        {"top-left", -3, -3},
        {"bottom-right", 197, 197},
        {"just outside left", -5, 100},
        {"just outside bottom", 100, 199},
    };
    for (const auto &corner : corners) {
        INFO(std::string(corner.name));
        Drawing drawing;
        drawing.canvas.brush = {clRed, bsSolid};
        drawing.canvas.ellipse({corner.x, corner.y, corner.x + 6, corner.y + 6});
        Picture expected(200, 200, transparent);
        stampSmallDisc(expected, corner.x, corner.y, black, red);
        CHECK(drawing.differenceFrom(expected) == "");
        // The report must be the cut box, not the one asked for: the corner (197, 197) gives (197,
        // 197)-(200, 200).
        const TBox visible{std::max(corner.x, 0), std::max(corner.y, 0), std::min(corner.x + 6, 200),
            std::min(corner.y + 6, 200)};
        CHECK(drawing.changes == std::vector<TBox>{visible});
    }
}

// Boxes wholly outside the picture, however far, empty boxes and boxes too wide for any ellipse draw nothing
// and report no change.
TEST_CASE("boxes outside draw nothing")
{
    // Held in 64 bits, so that big + 3 is really 2147483650; the same sum in int would overflow
    // before the canvas saw it.
    const std::int64_t big = INT_MAX;
    const std::int64_t small = INT_MIN;
    const struct
    {
        const char *name;
        TBox box;
    } rows[] = {
        {"left of it", {-6, 50, 0, 56}},
        {"right of it", {200, 50, 206, 56}},
        {"above it", {50, -6, 56, 0}},
        {"below it", {50, 200, 56, 206}},
        {"around INT_MAX", {big - 3, big - 3, big + 3, big + 3}},
        {"around INT_MIN", {small - 3, small - 3, small + 3, small + 3}},
        {"empty", {50, 50, 50, 60}},
        {"one pixel", {50, 50, 51, 51}},
        {"reaching from INT_MIN into it", {small, 10, 20, 16}},
    };
    // Two rows do overlap the picture and must still draw nothing: a box of a single pixel, and
    // the one starting at INT_MIN, whose width of 20 + 2147483648 = 2147483668 no longer fits an
    // int.
    for (const auto &row : rows) {
        INFO(std::string(row.name));
        Drawing drawing;
        drawing.canvas.brush = {clBlack, bsSolid};
        drawing.canvas.ellipse(row.box);
        CHECK(drawing.differenceFrom(Picture(200, 200, transparent)) == "");
        CHECK(drawing.changes.empty());
    }
}

TEST_CASE("a fill is clipped to the picture")
{
    // Width and height differ, so that exchanging them anywhere in the clipping shows.
    Drawing drawing(20, 10);
    drawing.canvas.brush = {clRed, bsSolid};
    // A fill, unlike an ellipse, has no width limit: the box is cut to the surface, leaving
    // columns 0 to 19 and rows 0 to 4.
    drawing.canvas.fillRect({std::int64_t{INT_MIN} - 5, -100, std::int64_t{INT_MAX} + 5, 5});
    CHECK(drawing.changes == std::vector<TBox>{{0, 0, 20, 5}});
    Picture expected(20, 10, transparent);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 20; ++x)
            expected.pixels[std::size_t(y * 20 + x)] = red;
    CHECK(drawing.differenceFrom(expected) == "");
}

// Every figure, cut by every edge and corner, far outside, and around the limits of 32 and 64 bits, writes
// only on the surface: the guards around it keep their value, and each change it reports lies on it.
TEST_CASE("no figure writes past the surface")
{
    // Points near these limits expose arithmetic done before clipping: max32 + 3 turns negative
    // when cut to 32 bits, and the width from min64 to max64 does not fit a signed 64-bit integer.
    constexpr std::int64_t max32 = INT32_MAX;
    constexpr std::int64_t min32 = INT32_MIN;
    constexpr std::int64_t max64 = INT64_MAX;
    constexpr std::int64_t min64 = INT64_MIN;
    const struct
    {
        const char *name;
        TBrush brush;
        bool ellipse;
    } figures[] = {
        {"solid fill", {clRed, bsSolid}, false},
        {"clear fill", {clRed, bsClear}, false},
        {"solid ellipse", {clRed, bsSolid}, true},
        {"clear ellipse", {clRed, bsClear}, true},
    };
    // On the 1 × 1 surface the edge cases merge: the box cut by the left edge, (-3, 0)-(3, 6),
    // also runs past the right and bottom edges.
    for (const auto &size : {std::pair{200, 200}, std::pair{20, 10}, std::pair{1, 1}}) {
        const auto [w, h] = size;
        // Built anew for each size, since most boxes are placed from w and h. Several 64-bit rows
        // have the widest extent that still fits, max64, such as from min64 + 1 to 0; the rows
        // from min64 to max64 go beyond it.
        const struct
        {
            const char *name;
            TBox box;
        } boxes[] = {
            {"the whole surface", {0, 0, w, h}},
            {"one larger on every side", {-1, -1, w + 1, h + 1}},
            {"cut by the left edge", {-3, h / 2, 3, h / 2 + 6}},
            {"cut by the right edge", {w - 3, h / 2, w + 3, h / 2 + 6}},
            {"cut by the top edge", {w / 2, -3, w / 2 + 6, 3}},
            {"cut by the bottom edge", {w / 2, h - 3, w / 2 + 6, h + 3}},
            {"cut by the bottom edge, mostly below", {w / 2, h - 1, w / 2 + 6, h + 40}},
            {"cut by the top-left corner", {-3, -3, 3, 3}},
            {"cut by the top-right corner", {w - 3, -3, w + 3, 3}},
            {"cut by the bottom-left corner", {-3, h - 3, 3, h + 3}},
            {"cut by the bottom-right corner", {w - 3, h - 3, w + 3, h + 3}},
            {"a band across, beyond both sides", {-50, h / 2, w + 50, h / 2 + 4}},
            {"a band down, beyond top and bottom", {w / 2, -50, w / 2 + 4, h + 50}},
            {"just left", {-6, 0, 0, 6}},
            {"just right", {w, 0, w + 6, 6}},
            {"just above", {0, -6, 6, 0}},
            {"just below", {0, h, 6, h + 6}},
            {"far below", {0, 100000, 6, 100006}},
            {"far right", {100000, 0, 100006, 6}},
            {"far above and left", {-100006, -100006, -100000, -100000}},
            {"around the largest 32-bit point", {max32 - 3, max32 - 3, max32 + 3, max32 + 3}},
            {"around the smallest 32-bit point", {min32 - 3, min32 - 3, min32 + 3, min32 + 3}},
            {"from the smallest 32-bit x into it", {min32, 0, 3, 6}},
            {"from inside past the largest 32-bit y", {0, h - 3, 6, max32 + 3}},
            {"every 32-bit point", {min32 - 5, min32 - 5, max32 + 5, max32 + 5}},
            {"from the smallest 64-bit point to just before it", {min64, min64, -1, -1}},
            {"from it to the largest 64-bit point", {0, 0, max64, max64}},
            {"from just before it to the largest 64-bit point", {-1, -1, max64 - 1, max64 - 1}},
            {"at the largest 64-bit point", {max64 - 6, max64 - 6, max64, max64}},
            {"at the smallest 64-bit point", {min64, min64, min64 + 6, min64 + 6}},
            {"from the smallest 64-bit x into it", {min64 + 1, 0, 0, 6}},
            {"from the smallest 64-bit x to the largest", {min64, 0, max64, 6}},
            {"every 64-bit point", {min64, min64, max64, max64}},
            {"upside down, from the largest 64-bit point to the smallest", {max64, max64, min64, min64}},
        };
        for (const auto &figure : figures) {
            for (const auto &box : boxes) {
                INFO(w, " × ", h, ", ", std::string(figure.name), ", ", std::string(box.name));
                // A fresh drawing for each pair, so that a touched guard or a bad report can be
                // blamed on this one figure and box.
                Drawing drawing(w, h);
                drawing.canvas.brush = figure.brush;
                if (figure.ellipse)
                    drawing.canvas.ellipse(box.box);
                else
                    drawing.canvas.fillRect(box.box);
                CHECK(drawing.surface.touchedGuard() == "");
                // Only the reports that arrive are judged; a figure that draws nothing may leave
                // the list empty. What it must not do is report an empty box, hence the strict
                // comparisons of the corners.
                for (const TBox &changed : drawing.changes) {
                    CHECK(changed.x1 >= 0);
                    CHECK(changed.y1 >= 0);
                    CHECK(changed.x2 <= w);
                    CHECK(changed.y2 <= h);
                    CHECK(changed.x1 < changed.x2);
                    CHECK(changed.y1 < changed.y2);
                }
            }
        }
    }
}
