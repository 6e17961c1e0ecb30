// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas against Windows' own drawing: every box of a table drawn by GDI's Ellipse and FillRect on a
// 32-bit DIB and by TCanvas on its surface, each on a white field, and compared pixel by pixel. The first
// pixel that differs is named. Run on Windows, or under Wine, whose GDI is what the test can run here.

#include "canvas.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int fieldSize = 200;

enum class Figure { ellipse, rectangle };

struct Case
{
    std::string name;
    Figure figure;
    TBox box;
    TBrush brush;
};

// A 200 × 200 top-down DIB section with GDI's pen and the case's brush selected, as the program's canvas
// has them on Windows.
class GdiField
{
public:
    GdiField()
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = fieldSize;
        info.bmiHeader.biHeight = -fieldSize;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void **>(&m_bits), nullptr, 0);
        SelectObject(m_dc, m_bitmap);
        m_pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        SelectObject(m_dc, m_pen);
    }
    ~GdiField()
    {
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
        DeleteObject(m_pen);
    }
    GdiField(const GdiField &) = delete;
    GdiField &operator=(const GdiField &) = delete;

    bool valid() const { return m_bits != nullptr; }

    // The field after the case: white, then the figure.
    std::vector<std::uint32_t> draw(const Case &c)
    {
        std::fill(m_bits, m_bits + fieldSize * fieldSize, 0x00FFFFFFu);
        // GDI's colours, like TColor, keep red in the low byte.
        HBRUSH solid = CreateSolidBrush(c.brush.color);
        const HGDIOBJ brush = c.brush.style == bsSolid ? HGDIOBJ(solid) : GetStockObject(NULL_BRUSH);
        const RECT rect{LONG(c.box.x1), LONG(c.box.y1), LONG(c.box.x2), LONG(c.box.y2)};
        if (c.figure == Figure::rectangle) {
            if (c.brush.style == bsSolid)
                FillRect(m_dc, &rect, solid);
        } else {
            SelectObject(m_dc, brush);
            Ellipse(m_dc, rect.left, rect.top, rect.right, rect.bottom);
            SelectObject(m_dc, GetStockObject(NULL_BRUSH));
        }
        GdiFlush();
        DeleteObject(solid);
        return {m_bits, m_bits + fieldSize * fieldSize};
    }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HPEN m_pen = nullptr;
    std::uint32_t *m_bits = nullptr;
};

std::vector<std::uint32_t> drawnByCanvas(const Case &c)
{
    std::vector<std::uint32_t> pixels(fieldSize * fieldSize, toPixel(clWhite));
    TCanvas canvas(TSurface{fieldSize, fieldSize, fieldSize, pixels.data()}, [](const TBox &) {});
    canvas.brush = c.brush;
    if (c.figure == Figure::rectangle)
        canvas.fillRect(c.box);
    else
        canvas.ellipse(c.box);
    return pixels;
}

// Wine's fill of a tall, narrow ellipse (3 to 5 pixels wide, here) reads memory it has not set, and may add
// stray runs of the brush's colour in rows that the ellipse does not reach, even outside its box; which rows,
// changes from run to run. Only there is GDI's pixel let off: every row that the canvas draws on, and every
// pixel of another colour, is compared.
bool wineStrayFill(const Case &c, const std::vector<std::uint32_t> &gdi, const std::vector<std::uint32_t> &ours, int i)
{
    constexpr std::uint32_t untouched = toPixel(clWhite) & 0xFFFFFFu;
    if (c.figure != Figure::ellipse || c.brush.style != bsSolid
        || (gdi[i] & 0xFFFFFFu) != (toPixel(c.brush.color) & 0xFFFFFFu))
        return false;
    const auto row = ours.begin() + (i / fieldSize) * fieldSize;
    return std::all_of(row, row + fieldSize, [](std::uint32_t p) { return (p & 0xFFFFFFu) == untouched; });
}

// Empty if both fields are equal; otherwise the first pixel that differs, and both colours. Counts the pixels
// let off as Wine's stray fill.
std::string difference(
    const Case &c, const std::vector<std::uint32_t> &gdi, const std::vector<std::uint32_t> &ours, int &strays)
{
    for (int i = 0; i < fieldSize * fieldSize; ++i) {
        // A DIB leaves the top byte 0; the canvas's pixels are opaque.
        if ((gdi[i] & 0xFFFFFFu) == (ours[i] & 0xFFFFFFu))
            continue;
        if (wineStrayFill(c, gdi, ours, i)) {
            ++strays;
            continue;
        }
        char text[96];
        std::snprintf(text, sizeof text, "pixel (%d, %d) is #%06x, GDI has #%06x", i % fieldSize, i / fieldSize,
            unsigned(ours[i] & 0xFFFFFFu), unsigned(gdi[i] & 0xFFFFFFu));
        return text;
    }
    return {};
}

std::string boxName(const char *what, const TBox &box)
{
    char text[128];
    std::snprintf(text, sizeof text, "%s (%lld, %lld)-(%lld, %lld)", what, (long long)box.x1, (long long)box.y1,
        (long long)box.x2, (long long)box.y2);
    return text;
}

std::vector<Case> cases()
{
    const TBrush red{clRed, bsSolid};
    const TBrush black{clBlack, bsSolid};
    const TBrush clear{clBlack, bsClear};
    std::vector<Case> table;
    // Every size from nothing to 48 × 48, at two places, with each brush.
    for (const auto &[left, top] : {std::pair{3, 5}, std::pair{120, 131}})
        for (int width = 0; width <= 48; ++width)
            for (int height = 0; height <= 48; ++height) {
                const TBox box{left, top, left + width, top + height};
                table.push_back({boxName("ellipse", box), Figure::ellipse, box, red});
                table.push_back({boxName("ring", box), Figure::ellipse, box, clear});
                table.push_back({boxName("rectangle", box), Figure::rectangle, box, red});
            }
    // The program's own figures, where each edge and corner of the field cuts them.
    for (const int x : {0, 1, 2, 100, 197, 198, 199})
        for (const int y : {0, 1, 2, 100, 197, 198, 199}) {
            const TBox box{x - 3, y - 3, x + 3, y + 3};
            table.push_back({boxName("start marker", box), Figure::ellipse, box, red});
            table.push_back({boxName("result disc", box), Figure::ellipse, box, black});
        }
    table.push_back({"target ring", Figure::ellipse, {80, 80, 120, 120}, clear});
    table.push_back({"background", Figure::rectangle, {0, 0, 200, 200}, {clWhite, bsSolid}});
    // Boxes that miss the field.
    for (const TBox &box : {TBox{-9, 50, -3, 56}, TBox{203, 203, 209, 209}, TBox{50, -100006, 56, -100000}})
        table.push_back({boxName("outside", box), Figure::ellipse, box, black});
    table.push_back({"a disc before any set-up", Figure::ellipse, {-3, -3, 3, 3}, black});
    return table;
}

} // namespace

int main()
{
    GdiField gdi;
    if (!gdi.valid()) {
        std::puts("FAIL: no DIB section");
        return 1;
    }
    int passed = 0;
    int failed = 0;
    int strays = 0;
    for (const Case &c : cases()) {
        const std::string differs = difference(c, gdi.draw(c), drawnByCanvas(c), strays);
        if (differs.empty()) {
            ++passed;
            continue;
        }
        if (++failed <= 20)
            std::printf("FAIL: %s: %s\n", c.name.c_str(), differs.c_str());
    }
    if (strays > 0)
        std::printf("let off: %d pixels of Wine's stray fill, in rows that no ellipse reaches\n", strays);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
