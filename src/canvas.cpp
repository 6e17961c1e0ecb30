// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Wider or higher ellipses would overflow the 64-bit sums below; no figure of this program comes near.
constexpr std::int64_t largestEllipse = 1 << 15;

// One row of an ellipse, in box coordinates: its outline covers columns from … to − 1 and, mirrored, the
// same run at the right; the brush fills what lies between the two.
struct OutlineRun
{
    std::int64_t from;
    std::int64_t to;
};

// The ellipse's outline is traced in doubled coordinates around its centre, so that both the centre and
// the pixel centres are whole numbers: the box w × h has the half-axes a = w − 1 and b = h − 1, and the
// pixels lie at a, a − 2, … in x and b, b − 2, … in y. Where the curve runs flatter than 45°, each column
// takes the pixel nearest to it in y; where it runs steeper, each row takes the pixel nearest in x; a tie
// goes to the pixel nearer the centre.
class EllipseOutline
{
public:
    EllipseOutline(std::int64_t width, std::int64_t height)
        : m_w(width)
        , m_h(height)
        , m_a(width - 1)
        , m_b(height - 1)
    { }

    // The outline's run at the left of row `row`, if the outline touches that row.
    std::optional<OutlineRun> run(std::int64_t row) const
    {
        if (m_w <= 2 || m_h <= 2) // too thin for an inside: the pen covers the whole box
            return OutlineRun{0, m_w};
        const std::int64_t mirrored = std::min(row, m_h - 1 - row);
        const std::optional<std::int64_t> left = leftmost(mirrored);
        if (!left)
            return std::nullopt;
        // Joined to the row nearer the top or bottom, so that the outline has no gaps; a row with none
        // such, the first or last, is outline from side to side.
        const std::optional<std::int64_t> outer = mirrored == 0 ? std::nullopt : leftmost(mirrored - 1);
        if (!outer)
            return OutlineRun{*left, m_w - *left};
        return OutlineRun{*left, std::max(*left + 1, *outer)};
    }

private:
    // The leftmost column of the outline in row `row` of the top half, if it touches that row.
    std::optional<std::int64_t> leftmost(std::int64_t row) const
    {
        const std::int64_t y = m_b - 2 * row;
        const std::int64_t a2 = m_a * m_a;
        const std::int64_t b2 = m_b * m_b;
        std::optional<std::int64_t> widest;
        // The row's own pixel, where the curve is steep there.
        if (y * y * a2 <= (b2 - y * y) * b2)
            widest = nearestAlong(m_a % 2, a2 * (b2 - y * y), b2);
        // The columns whose nearest pixel lies in this row, where the curve is flat there.
        for (std::int64_t x = widest ? *widest + 2 : m_a % 2; x <= m_a; x += 2) {
            if (x * x * b2 > (a2 - x * x) * a2)
                break;
            const std::int64_t nearest = nearestAlong(m_b % 2, b2 * (a2 - x * x), a2);
            if (nearest < y)
                break;
            if (nearest == y)
                widest = x;
        }
        if (!widest)
            return std::nullopt;
        return (m_a - *widest) / 2;
    }

    // The pixel nearest to the curve, ties toward the centre: the least p ≥ 0 of the parity given for which
    // the curve's coordinate c, with c² = numerator / denominator, is at most p + 1.
    static std::int64_t nearestAlong(std::int64_t parity, std::int64_t numerator, std::int64_t denominator)
    {
        std::int64_t p = parity;
        while ((p + 1) * (p + 1) * denominator < numerator)
            p += 2;
        return p;
    }

    std::int64_t m_w;
    std::int64_t m_h;
    std::int64_t m_a;
    std::int64_t m_b;
};

} // namespace

TCanvas::TCanvas(TSurface surface, ChangeHandler changed)
    : m_surface(surface)
    , m_changed(std::move(changed))
{ }

void TCanvas::fillRect(const TBox &box)
{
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
    const TBox part = visiblePart(box);
    const std::int64_t width = box.x2 - box.x1;
    const std::int64_t height = box.y2 - box.y1;
    if (part.x1 >= part.x2 || part.y1 >= part.y2 || width > largestEllipse || height > largestEllipse)
        return;
    if (width == 1 && height == 1)
        return; // a box of one pixel holds no ellipse
    const EllipseOutline outline(width, height);
    const auto clipped = [&](std::int64_t y, std::int64_t from, std::int64_t to, std::uint32_t pixel) {
        paintRun(y, std::max(box.x1 + from, part.x1), std::min(box.x1 + to, part.x2), pixel);
    };
    for (std::int64_t y = part.y1; y < part.y2; ++y) {
        const std::optional<OutlineRun> run = outline.run(y - box.y1);
        if (!run)
            continue;
        const std::int64_t inside = width - run->to; // where the run at the right begins
        if (inside <= run->to) {
            clipped(y, run->from, width - run->from, toPixel(pen.color));
            continue;
        }
        if (brush.style == bsSolid)
            clipped(y, run->to, inside, toPixel(brush.color));
        clipped(y, run->from, run->to, toPixel(pen.color));
        clipped(y, inside, width - run->from, toPixel(pen.color));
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
