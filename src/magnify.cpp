// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "magnify.h"

#include <vector>

namespace magnify {

int deviceEdge(int logical, int numerator, int denominator)
{
    // Numerator and denominator are doubled so that the half is added in whole numbers: edge 3 at
    // 5/4 gives 34 / 8, so 4 for 3.75. In 64 bits the product has room that an int lacks.
    const std::int64_t twice = 2 * std::int64_t{logical} * numerator + denominator;
    const std::int64_t below = 2 * std::int64_t{denominator};
    // Rounded toward minus infinity, so that negative edges round as positive ones do.
    return int(twice >= 0 ? twice / below : -((-twice + below - 1) / below));
}

int pixelUnder(int i, int deviceLength, int pictureLength)
{
    // The centre of pixel i lies at (2i + 1) / 2. Three picture pixels over four device pixels
    // give 0, 1, 1, 2. deviceLength must not be zero.
    return int((2 * std::int64_t{i} + 1) * pictureLength / (2 * std::int64_t{deviceLength}));
}

void magnify(const TSurface &picture, int wholeWidth, int wholeHeight, int left, int top, const TSurface &out)
{
    // Each row uses the same columns, so they are worked out once.
    std::vector<int> columns(std::size_t(out.width > 0 ? out.width : 0));
    for (int x = 0; x < out.width; ++x)
        columns[std::size_t(x)] = pixelUnder(left + x, wholeWidth, picture.width);
    for (int y = 0; y < out.height; ++y) {
        const std::uint32_t *from = picture.pixels + pixelUnder(top + y, wholeHeight, picture.height) * picture.stride;
        std::uint32_t *to = out.pixels + y * out.stride;
        for (int x = 0; x < out.width; ++x)
            to[x] = from[columns[std::size_t(x)]];
    }
}

} // namespace magnify
