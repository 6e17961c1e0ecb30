// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fielddescription.h"

#include <cmath>
#include <cstdint>

namespace {

// Halves the width instead of the sum of the corners, so two large coordinates are never added. An
// odd width gives the middle pixel: 10 to 15 covers columns 10 … 14 and yields 12.
std::int64_t centreX(const TBox &box)
{
    return box.x1 + (box.x2 - box.x1) / 2;
}

std::int64_t centreY(const TBox &box)
{
    return box.y1 + (box.y2 - box.y1) / 2;
}

std::string place(const TBox &box)
{
    return "x " + std::to_string(centreX(box)) + ", y " + std::to_string(centreY(box));
}

// Tenths with a decimal comma, as Russian writes them, whatever the process's locale.
std::string tenths(double value)
{
    // Rounding before splitting lets a carry reach the whole part: 9.96 becomes 100 and then
    // "10,0". The value must not be negative, or the remainder would bring its own sign; the one
    // caller passes a square root.
    const auto rounded = static_cast<std::int64_t>(std::llround(value * 10));
    return std::to_string(rounded / 10) + "," + std::to_string(rounded % 10);
}

} // namespace

FieldDescription::FieldDescription(int width, int height)
    : m_width(width)
    , m_height(height)
{ }

void FieldDescription::draw(const TFigure &figure)
{
    if (figure.shape == TFigure::rectangle) {
        // Only a set-up fills, and it fills the whole field: everything drawn before is gone.
        if (figure.brush.style == bsSolid && figure.box.x1 <= 0 && figure.box.y1 <= 0 && figure.box.x2 >= m_width
            && figure.box.y2 >= m_height) {
            m_laidOut = true;
            m_start.reset();
            m_ring.reset();
            m_discs.clear();
            m_discCount = 0;
            m_newSetUp = true;
            // The discs are gone, so unspoken news of one must go too: takeNews() reads
            // m_discs.back() whenever this flag is set.
            m_newDisc = false;
        }
        return;
    }
    // Ellipses are told apart by brush alone: clear is the ring, solid black a disc, any other
    // solid colour the start marker.
    if (figure.brush.style == bsClear) {
        m_ring = figure.box;
        m_newSetUp = true;
    } else if (figure.brush.color == clBlack) {
        // Drops the oldest box to make room, while m_discCount goes on counting every disc since
        // the last set-up.
        if (m_discs.size() == namedDiscs)
            m_discs.erase(m_discs.begin());
        m_discs.push_back(figure.box);
        ++m_discCount;
        m_newDisc = true;
    } else {
        m_start = figure.box;
        m_newSetUp = true;
    }
}

std::string FieldDescription::text() const
{
    if (!m_laidOut && m_discs.empty())
        return "Поле пусто.";
    std::string text = m_laidOut ? setUpText() : "Поле не размечено: на нём цвет окна, мишени нет.";
    if (m_discCount == 1)
        return text + " " + discText("Результат", m_discs.back());
    if (m_discCount > 1) {
        text += " Результатов: " + std::to_string(m_discCount);
        text += m_discCount > m_discs.size() ? ", последние " + std::to_string(m_discs.size()) + ":" : ":";
        // Numbers run down from the total, so with 7 discs the five kept are named 7, 6, 5, 4, 3.
        std::size_t number = m_discCount;
        for (auto disc = m_discs.rbegin(); disc != m_discs.rend(); ++disc, --number)
            text += " " + discText("Результат " + std::to_string(number), *disc);
    }
    return text;
}

// Reading clears both flags, so each piece of news is given once. If several discs were drawn
// between calls, only the last is described.
std::string FieldDescription::takeNews()
{
    std::string news;
    if (m_newSetUp)
        news = setUpText();
    if (m_newDisc)
        news += (news.empty() ? "" : " ") + discText("Результат", m_discs.back());
    m_newSetUp = false;
    m_newDisc = false;
    return news;
}

std::string FieldDescription::setUpText() const
{
    std::string text;
    if (m_start) {
        text = "Старт: " + place(*m_start);
        text += onField(*m_start) ? "." : ", у края поля, отметка видна частично.";
    }
    if (m_ring) {
        text += text.empty() ? "" : " ";
        text += "Мишень: кольцо, центр " + place(*m_ring) + ", радиус " + std::to_string((m_ring->x2 - m_ring->x1) / 2)
            + ".";
    }
    return text.empty() ? "Поле белое." : text;
}

// Where the disc is, how far from the ring's centre, and what of it the field shows.
std::string FieldDescription::discText(const std::string &label, const TBox &disc) const
{
    std::string text = label + ": " + place(disc);
    std::string where;
    // Tested first because a disc wholly outside fails onField() as well.
    if (!touchesField(disc))
        where = "за краем поля, не виден";
    else if (!onField(disc))
        where = "частично за краем поля";
    if (m_ring) {
        // Converts before subtracting, so centres far apart cannot overflow 64-bit integers.
        const double dx = double(centreX(disc)) - double(centreX(*m_ring));
        const double dy = double(centreY(disc)) - double(centreY(*m_ring));
        const double distance = std::sqrt(dx * dx + dy * dy);
        text += "; " + tenths(distance) + " пикселя от центра мишени";
        // The ring relation is worded only for discs wholly on the field. With a ring of radius 20
        // and a disc of radius 3, a distance up to 17 is inside, from 23 outside, and between them
        // on the ring.
        if (where.empty()) {
            const double ring = double(m_ring->x2 - m_ring->x1) / 2;
            const double radius = double(disc.x2 - disc.x1) / 2;
            where = distance <= ring - radius ? "внутри кольца"
                : distance >= ring + radius   ? "вне кольца"
                                              : "на кольце";
        }
    }
    if (!where.empty())
        text += ", " + where;
    if (m_start && centreX(disc) == centreX(*m_start) && centreY(disc) == centreY(*m_start))
        text += ", на месте старта";
    return text + ".";
}

bool FieldDescription::onField(const TBox &box) const
{
    // The far edges are excluded from a box, so x2 equal to the field's width still fits.
    return box.x1 >= 0 && box.y1 >= 0 && box.x2 <= m_width && box.y2 <= m_height;
}

bool FieldDescription::touchesField(const TBox &box) const
{
    // Strict comparisons: a box with x2 = 0 ends at column −1 and shows nothing.
    return box.x1 < m_width && box.y1 < m_height && box.x2 > 0 && box.y2 > 0;
}
