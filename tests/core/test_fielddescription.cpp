// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the field, for every kind of picture: the figures drawn on a real canvas as
// the handlers draw them, and the words expected written out here.

#include "fielddescription.h"

#include <doctest/doctest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// A 200 × 200 field whose canvas tells a description of every figure, drawn by the handlers' own steps.
class DescribedField
{
public:
    // The third argument passes each figure on to the description, the second ignores the changed
    // boxes. The canvas draws straight into m_pixels, rows 200 apart without padding, so that
    // vector must not be resized afterwards.
    DescribedField()
        : m_pixels(200 * 200)
        , m_canvas(
              TSurface{200, 200, 200, m_pixels.data()}, [](const TBox &) {},
              [this](const TFigure &figure) { description.draw(figure); })
    { }

    // Same order as a real set-up: wipe, marker, ring. The marker's box reaches 3 to each side of
    // the point, so (37, 142) gives (34, 139)-(40, 145). The coordinates are 64-bit so that x - 3
    // cannot overflow at the 32-bit limits.
    void setUp(std::int64_t x, std::int64_t y)
    {
        m_canvas.brush = {clWhite, bsSolid};
        m_canvas.fillRect({0, 0, 200, 200});
        m_canvas.brush = {clRed, bsSolid};
        m_canvas.ellipse({x - 3, y - 3, x + 3, y + 3});
        m_canvas.brush = {clBlack, bsClear};
        m_canvas.ellipse({80, 80, 120, 120});
    }
    void result(std::int64_t x, std::int64_t y)
    {
        m_canvas.brush = {clBlack, bsSolid};
        m_canvas.ellipse({x - 3, y - 3, x + 3, y + 3});
    }

    // Declared before the canvas, whose callback refers to it, so that it is built earlier and
    // destroyed later.
    FieldDescription description{200, 200};

private:
    std::vector<std::uint32_t> m_pixels;
    TCanvas m_canvas;
};

// The same in every test, because setUp() puts the ring in a fixed box: the centre is (80 + 120) /
// 2 = 100 and the radius 40 / 2 = 20.
const std::string ring = "Мишень: кольцо, центр x 100, y 100, радиус 20.";

} // namespace

TEST_CASE("a set-up names the start and the ring, once")
{
    // text() gives the whole picture at any time; takeNews() gives what was drawn since it was
    // last called, then nothing until the next figure. An untouched field therefore has words but
    // no news.
    DescribedField field;
    CHECK(field.description.text() == "Поле пусто.");
    CHECK(field.description.takeNews() == "");

    field.setUp(37, 142);
    const std::string setUp = "Старт: x 37, y 142. " + ring;
    CHECK(field.description.takeNews() == setUp);
    CHECK(field.description.text() == setUp);
    // Steering draws nothing: nothing new to say, and the picture's words stay.
    CHECK(field.description.takeNews() == "");
    CHECK(field.description.text() == setUp);
}

TEST_CASE("a start at the field's edge is said to be partly shown")
{
    // The marker is whole when x - 3 >= 0 and x + 3 <= 200, and likewise for y, so 3 and 197 are
    // the last whole positions. At 2 the box begins at -1, at 198 it ends at 201.
    const struct
    {
        int x, y;
        bool whole;
    } starts[] = {{3, 3, true}, {197, 197, true}, {2, 100, false}, {100, 2, false}, {198, 100, false},
        {100, 198, false}, {0, 0, false}, {199, 199, false}, {0, 199, false}};
    for (const auto &start : starts) {
        DescribedField field;
        field.setUp(start.x, start.y);
        const std::string place = "Старт: x " + std::to_string(start.x) + ", y " + std::to_string(start.y);
        INFO(place);
        CHECK(field.description.takeNews()
            == place + (start.whole ? "." : ", у края поля, отметка видна частично.") + " " + ring);
    }
}

// The disc's radius is 3 and the ring's 20: wholly inside up to 17 pixels from the centre, wholly outside
// from 23, touching the ring between.
TEST_CASE("a result tells the disc's place, its distance from the ring's centre and where it lies")
{
    // Distances are rounded to one decimal, with a comma: (103, 98) is √(9 + 4) = 3.606 away,
    // "3,6". The field's edge goes before the ring in the wording. At x = -3 the box ends at 0,
    // which is excluded, so nothing shows; at y = 202 row 199 still does.
    const struct
    {
        std::int64_t x, y;
        std::string words;
    } results[] = {
        {103, 98, "x 103, y 98; 3,6 пикселя от центра мишени, внутри кольца."},
        {100, 100, "x 100, y 100; 0,0 пикселя от центра мишени, внутри кольца."},
        {117, 100, "x 117, y 100; 17,0 пикселя от центра мишени, внутри кольца."},
        {100, 82, "x 100, y 82; 18,0 пикселя от центра мишени, на кольце."},
        {114, 114, "x 114, y 114; 19,8 пикселя от центра мишени, на кольце."},
        {78, 100, "x 78, y 100; 22,0 пикселя от центра мишени, на кольце."},
        {123, 100, "x 123, y 100; 23,0 пикселя от центра мишени, вне кольца."},
        {30, 160, "x 30, y 160; 92,2 пикселя от центра мишени, вне кольца."},
        {2, 50, "x 2, y 50; 110,0 пикселя от центра мишени, частично за краем поля."},
        {-2, 199, "x -2, y 199; 142,1 пикселя от центра мишени, частично за краем поля."},
        {-3, 50, "x -3, y 50; 114,5 пикселя от центра мишени, за краем поля, не виден."},
        {100, 203, "x 100, y 203; 103,0 пикселя от центра мишени, за краем поля, не виден."},
        {100, 202, "x 100, y 202; 102,0 пикселя от центра мишени, частично за краем поля."},
        // Wrapped past the 32-bit limits: the far other side of the field.
        {std::numeric_limits<std::int32_t>::min(), 100,
            "x -2147483648, y 100; 2147483748,0 пикселя от центра мишени, за краем поля, не виден."},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(),
            "x 2147483647, y -2147483648; 3037000499,3 пикселя от центра мишени, за краем поля, не виден."},
    };
    for (const auto &result : results) {
        INFO(result.words);
        DescribedField field;
        field.setUp(37, 142);
        // Takes the set-up's words away, so that the next news holds the result alone.
        field.description.takeNews();
        field.result(result.x, result.y);
        CHECK(field.description.takeNews() == "Результат: " + result.words);
        CHECK(field.description.text() == "Старт: x 37, y 142. " + ring + " Результат: " + result.words);
        CHECK(field.description.takeNews() == "");
    }
}

TEST_CASE("a result without steering lies on the start")
{
    DescribedField field;
    field.setUp(0, 199);
    // The same point as the start, and no takeNews() in between: both sentences come as one piece
    // of news, and the result ends with the remark that it lies on the start.
    field.result(0, 199);
    CHECK(field.description.takeNews()
        == "Старт: x 0, y 199, у края поля, отметка видна частично. " + ring
            + " Результат: x 0, y 199; 140,7 пикселя от центра мишени, частично за краем поля, на месте старта.");
}

TEST_CASE("later results are kept, the newest first, up to five named, all counted")
{
    DescribedField field;
    field.setUp(37, 142);
    // Seven results pile up unread. The news names only the newest of them after the set-up, while
    // text() lists the older ones.
    for (int i = 1; i <= 7; ++i)
        field.result(100 + i, 100);
    const std::string newest = "Результат: x 107, y 100; 7,0 пикселя от центра мишени, внутри кольца.";
    CHECK(field.description.takeNews() == "Старт: x 37, y 142. " + ring + " " + newest);

    std::string expected = "Старт: x 37, y 142. " + ring + " Результатов: 7, последние 5:";
    // Numbers follow the order of drawing, so the newest is 7 and the list stops at 3; results 1
    // and 2 appear only in the total. Result i lies at x = 100 + i, hence exactly i pixels from
    // the centre.
    for (int i = 7; i >= 3; --i)
        expected += " Результат " + std::to_string(i) + ": x " + std::to_string(100 + i) + ", y 100; "
            + std::to_string(i) + ",0 пикселя от центра мишени, внутри кольца.";
    CHECK(field.description.text() == expected);

    field.result(150, 100);
    CHECK(field.description.takeNews() == "Результат: x 150, y 100; 50,0 пикселя от центра мишени, вне кольца.");

    // Two results: both named, none left out.
    DescribedField two;
    // With every result named, the "последние" part is dropped. One pixel is enough to leave the
    // start: only result 1, at (37, 142), gets that remark.
    two.setUp(37, 142);
    two.result(37, 142);
    two.result(37, 141);
    CHECK(two.description.text()
        == "Старт: x 37, y 142. " + ring
            + " Результатов: 2: Результат 2: x 37, y 141; 75,2 пикселя от центра мишени, вне кольца."
              " Результат 1: x 37, y 142; 75,7 пикселя от центра мишени, вне кольца, на месте старта.");
}

TEST_CASE("a set-up clears every earlier disc")
{
    DescribedField field;
    field.setUp(37, 142);
    field.result(50, 50);
    field.result(60, 60);
    // Nothing was read before this second set-up, so the news must also drop the two results that
    // were still waiting.
    field.setUp(150, 20);
    const std::string setUp = "Старт: x 150, y 20. " + ring;
    CHECK(field.description.takeNews() == setUp);
    CHECK(field.description.text() == setUp);
}

TEST_CASE("a result before any set-up shows a corner of the disc on the window's background")
{
    DescribedField field;
    // Without a ring there is no distance or position relative to it to tell, only the field's
    // edge. The box (-3, -3)-(3, 3) keeps its 3 × 3 corner inside the field.
    field.result(0, 0);
    CHECK(field.description.takeNews() == "Результат: x 0, y 0, частично за краем поля.");
    CHECK(field.description.text()
        == "Поле не размечено: на нём цвет окна, мишени нет. Результат: x 0, y 0, частично за краем поля.");
    field.result(-3, -1);
    CHECK(field.description.takeNews() == "Результат: x -3, y -1, за краем поля, не виден.");
}
