// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The region an ellipse covers, traced once in doubled coordinates around its centre, so that odd and even
// sizes both fall on whole numbers: the box w × h has a = w − 1 and b = h − 1, its pixel columns lie at
// x = −a, −a + 2, … a and its rows at y = −b … b, and F(x, y) = b²x² + a²y² − a²b² is negative inside the
// ellipse through the outermost pixel centres. A quarter of the curve is followed from (a, b mod 2): first
// row by row while it is steep, stepping in where the pixel inside is at least as near the curve (by |F|);
// then column by column, stepping out where the pixel outside is. This is the rule that reproduces GDI's
// pixels, thin boxes that lose their top and bottom rows included.
class EllipseRegion
{
public:
    // Sums of F stay within 2a²b²: exact in 64 bits while ab < 2^31, any box up to 46,341 × 46,341.
    static bool fits(std::int64_t width, std::int64_t height)
    {
        return width < 2 || height < 2 || (width - 1) <= std::int64_t{0x7FFFFFFF} / (height - 1);
    }

    EllipseRegion(std::int64_t width, std::int64_t height)
        : m_width(width)
        , m_height(height)
        , m_a(width - 1)
        , m_b(height - 1)
    {
        if (width <= 2 || height <= 2)
            return; // too thin for an inside: the pen covers the whole box
        const std::int64_t a2 = m_a * m_a;
        const std::int64_t b2 = m_b * m_b;
        const auto sumF = [&](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
            return b2 * (x1 * x1 + x2 * x2 - 2 * a2) + a2 * (y1 * y1 + y2 * y2);
        };
        std::int64_t x = m_a;
        std::int64_t y = m_b % 2;
        reach(x, y);
        while (b2 * x > a2 * (y + 1) && y + 2 < m_b) {
            y += 2;
            if (sumF(x, y, x - 2, y) >= 0) {
                if (x < 2)
                    return; // the next column would be past the centre: the curve ends short of the top
                x -= 2;
            }
            reach(x, y);
        }
        while (x >= 2) {
            x -= 2;
            while (y + 2 <= m_b && sumF(x, y, x, y + 2) <= 0)
                y += 2;
            reach(x, y);
        }
    }

    // The columns the region covers in row `row` (in box coordinates, `to` excluded), if any.
    std::optional<std::pair<std::int64_t, std::int64_t>> row(std::int64_t row) const
    {
        if (row < 0 || row >= m_height)
            return std::nullopt;
        if (m_width <= 2 || m_height <= 2)
            return std::pair{std::int64_t{0}, m_width};
        const std::int64_t y = 2 * row - m_b;
        const std::int64_t level = ((y < 0 ? -y : y) - m_b % 2) / 2;
        if (level > m_lastLevel)
            return std::nullopt;
        const auto run = std::lower_bound(
            m_runs.begin(), m_runs.end(), level, [](const Run &r, std::int64_t l) { return r.lastLevel < l; });
        return std::pair{(m_a - run->x) / 2, (m_a + run->x) / 2 + 1};
    }

private:
    // The widest x of the rows at levels up to lastLevel (|y| = b mod 2 + 2 × level), above the run before.
    struct Run
    {
        std::int64_t lastLevel;
        std::int64_t x;
    };

    // Every row at least as near the middle as y spans at least −x … x. The curve only ever narrows, so the
    // first point to reach a level is its widest.
    void reach(std::int64_t x, std::int64_t y)
    {
        const std::int64_t level = (y - m_b % 2) / 2;
        if (level <= m_lastLevel)
            return;
        if (!m_runs.empty() && m_runs.back().x == x)
            m_runs.back().lastLevel = level;
        else
            m_runs.push_back({level, x});
        m_lastLevel = level;
    }

    std::int64_t m_width;
    std::int64_t m_height;
    std::int64_t m_a;
    std::int64_t m_b;
    std::vector<Run> m_runs;
    std::int64_t m_lastLevel = -1;
};

// Whether from … to, with from < to, is longer than 64 bits can count: far too long for any ellipse.
bool tooLong(std::int64_t from, std::int64_t to)
{
    return from < 0 && to > std::numeric_limits<std::int64_t>::max() + from;
}

} // namespace

TCanvas::TCanvas(TSurface surface, ChangeHandler changed, FigureHandler drawn)
    : m_surface(surface)
    , m_changed(std::move(changed))
    , m_drawn(std::move(drawn))
{ }

void TCanvas::report(TFigure::Shape shape, const TBox &box) const
{
    if (m_drawn)
        m_drawn(TFigure{shape, box, brush});
}

void TCanvas::fillRect(const TBox &box)
{
    report(TFigure::rectangle, box);
    const TBox part = visiblePart(box);
    if (part.x1 >= part.x2 || part.y1 >= part.y2)
        return;
    if (brush.style == bsSolid)
        for (std::int64_t y = part.y1; y < part.y2; ++y)
            paintRun(y, part.x1, part.x2, toPixel(brush.color));
    m_changed(part);
}

void TCanvas::ellipse(const TBox &box)
{
    report(TFigure::ellipse, box);
    const TBox part = visiblePart(box);
    if (part.x1 >= part.x2 || part.y1 >= part.y2 || tooLong(box.x1, box.x2) || tooLong(box.y1, box.y2))
        return;
    const std::int64_t width = box.x2 - box.x1;
    const std::int64_t height = box.y2 - box.y1;
    if (!EllipseRegion::fits(width, height))
        return;
    if (width == 1 && height == 1)
        return; // a box of one pixel holds no ellipse
    const EllipseRegion region(width, height);
    const auto clipped = [&](std::int64_t y, std::int64_t from, std::int64_t to, std::uint32_t pixel) {
        paintRun(y, std::max(box.x1 + from, part.x1), std::min(box.x1 + to, part.x2), pixel);
    };
    for (std::int64_t y = part.y1; y < part.y2; ++y) {
        const std::int64_t row = y - box.y1;
        const auto covered = region.row(row);
        if (!covered)
            continue;
        const auto [from, to] = *covered;
        // The outline is what has a neighbour outside the region, above, below or beside; the brush fills the
        // rest, between the two sides of the narrower of the rows above and below.
        const auto above = region.row(row - 1);
        const auto below = region.row(row + 1);
        if (!above || !below) {
            clipped(y, from, to, toPixel(pen.color));
            continue;
        }
        const std::int64_t insideFrom = std::max({from + 1, above->first, below->first});
        const std::int64_t insideTo = std::min({to - 1, above->second, below->second});
        if (insideFrom >= insideTo) {
            clipped(y, from, to, toPixel(pen.color));
            continue;
        }
        if (brush.style == bsSolid)
            clipped(y, insideFrom, insideTo, toPixel(brush.color));
        clipped(y, from, insideFrom, toPixel(pen.color));
        clipped(y, insideTo, to, toPixel(pen.color));
    }
    m_changed(part);
}

TBox TCanvas::visiblePart(const TBox &box) const
{
    return {std::max<std::int64_t>(box.x1, 0), std::max<std::int64_t>(box.y1, 0),
        std::min<std::int64_t>(box.x2, m_surface.width), std::min<std::int64_t>(box.y2, m_surface.height)};
}

void TCanvas::paintRun(std::int64_t y, std::int64_t from, std::int64_t to, std::uint32_t pixel)
{
    if (from >= to)
        return;
    std::uint32_t *row = m_surface.pixels + y * m_surface.stride;
    std::fill(row + from, row + to, pixel);
}
