// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the field shows, in words, for those who cannot see it: told of every figure drawn on the field, it
// names the start marker, the target ring and the result discs, in field pixels as the picture has them.
// It knows only what was drawn, so steering, which draws nothing, changes nothing here either.
class FieldDescription
{
public:
    // The discs named one by one in text(), newest first; the others are only counted.
    static constexpr std::size_t namedDiscs = 5;

    FieldDescription(int width, int height);

    // Takes note of one figure drawn on the field.
    void draw(const TFigure &figure);

    // The whole picture: start, ring and discs. UTF-8.
    std::string text() const;
    // What the figures drawn since the last call have added, to be spoken at once: a set-up's start and
    // ring, or the newest disc. Empty when nothing has been drawn since.
    std::string takeNews();

private:
    std::string setUpText() const;
    std::string discText(const std::string &label, const TBox &disc) const;
    // Whether the box lies wholly on the field, and whether any of it does.
    bool onField(const TBox &box) const;
    bool touchesField(const TBox &box) const;

    int m_width;
    int m_height;
    bool m_laidOut = false; // painted over, rather than the window's background a new field starts with
    std::optional<TBox> m_start;
    std::optional<TBox> m_ring;
    std::vector<TBox> m_discs; // the newest namedDiscs, oldest first
    std::size_t m_discCount = 0;
    bool m_newSetUp = false;
    bool m_newDisc = false;
};
