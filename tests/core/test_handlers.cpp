// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's handlers on the toolkit-free back end that the web page runs (src/web): each button is
// pressed as the page presses it, by the handler that the window's table (window.tsv) names for it, and the
// field's pixels are compared with pictures drawn from the tests' own figures, never the program's canvas.

#include "figures.h"
#include "layout.h"
#include "start.h"
#include "steps.h"
#include "tick.h"
#include "unit1.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace pictures;

namespace {

// The grey of the page's window, which a field holds before its first set-up.
constexpr std::uint32_t background = 0xFFEFEFEF;

// The handler the table binds to button BitBtn<n>.
const std::string &handlerOf(int n)
{
    static const std::vector<std::string> handlers = [] {
        std::vector<std::string> names(7);
        for (const LayoutRow &row : windowLayout())
            for (int i = 1; i <= 6; ++i)
                if (row.name == "BitBtn" + std::to_string(i))
                    names[std::size_t(i)] = row.onClick;
        return names;
    }();
    return handlers[std::size_t(n)];
}

// The program as the page starts it, with the position at (0, 0) and a tick count that the test sets.
class FreshProgram
{
public:
    FreshProgram()
        : m_systemTick(tick::replaceSource([this] { return tickCount; }))
    {
        X1 = 0;
        Y1 = 0;
        m_application = std::make_unique<TApplication>();
        m_application->Initialize();
        m_application->CreateForm(Form1);
        m_application->Run();
    }
    ~FreshProgram()
    {
        m_application.reset();
        tick::replaceSource(m_systemTick);
    }
    FreshProgram(const FreshProgram &) = delete;
    FreshProgram &operator=(const FreshProgram &) = delete;

    void press(int n) { Form1->click(handlerOf(n)); }
    const std::uint32_t *field() const { return Form1->Image1->pixels(); }

    std::uint32_t tickCount = referenceTick;

private:
    tick::Source m_systemTick;
    std::unique_ptr<TApplication> m_application;
};

Point position()
{
    return {X1, Y1};
}

std::string describe(Point p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

} // namespace

TEST_CASE("every click handler the table names is published, and every published one is named")
{
    const TPublished &published = TForm1::published();
    std::vector<std::string> named;
    std::vector<std::string> components;
    for (const LayoutRow &row : windowLayout()) {
        if (row.className == "TForm1")
            continue;
        components.push_back(row.name);
        if (row.onClick.empty())
            continue;
        INFO(row.name, " names ", row.onClick);
        CHECK(published.method(row.onClick) != nullptr);
        named.push_back(row.onClick);
    }
    for (const TPublished::Method &method : published.methods) {
        INFO(std::string(method.name));
        CHECK(std::count(named.begin(), named.end(), std::string(method.name)) == 1);
    }
    CHECK(published.methods.size() == named.size());
    // The fields, too, are the table's components, and only they.
    std::vector<std::string> fields;
    for (const TPublished::Button &button : published.buttons)
        fields.emplace_back(button.name);
    for (const TPublished::Image &image : published.images)
        fields.emplace_back(image.name);
    std::sort(fields.begin(), fields.end());
    std::sort(components.begin(), components.end());
    CHECK(fields == components);
}

TEST_CASE("set-up seeds from the tick and takes X1 before Y1")
{
    FreshProgram program;
    program.press(SetUp);
    CHECK(position() == referenceStartPoint);
    CHECK(difference(program.field(), 200, expectedField(referenceStartPoint)) == "");

    program.tickCount = 1000;
    program.press(SetUp);
    const Point start = position();
    CHECK(start == startPointFromTick(1000));
    CHECK_FALSE(start == referenceStartPoint);
    program.press(Right);
    program.press(SetUp);
    CHECK(position() == start); // the same tick gives the same start
}

// Each arrow pressed a different number of times: an arrow bound to another's handler, or to none, puts the
// disc somewhere else.
TEST_CASE("every arrow steers its own way")
{
    FreshProgram program;
    program.press(SetUp);
    const Point start = position();
    const struct
    {
        Button button;
        int presses;
    } arrows[] = {{Up, 3}, {Down, 7}, {Left, 2}, {Right, 5}};
    for (const auto &arrow : arrows)
        for (int i = 0; i < arrow.presses; ++i)
            program.press(arrow.button);
    program.press(Result);
    const Point end{start.x + 5 - 2, start.y + 7 - 3};
    CHECK(position() == end);
    CHECK(difference(program.field(), 200, expectedField(start, {end})) == "");
}

TEST_CASE("a result before any set-up lands on the window's background")
{
    FreshProgram program;
    program.press(Up);
    program.press(Left);
    CHECK(program.field() == nullptr); // steering draws nothing, not even the field
    program.press(Result);
    Picture expected(200, 200, background);
    stampSmallDisc(expected, -1 - 3, -1 - 3, black, black);
    CHECK(difference(program.field(), 200, expected) == "");
}

namespace {

// What the program should hold: the position, and the picture drawn afresh from the tests' own figures of
// the current trial, in their order; no picture before the first drawing.
class Model
{
public:
    Point position{0, 0};
    std::optional<Picture> picture;
    std::optional<Point> start;
    std::vector<Point> discs;

    void apply(const Step &step)
    {
        if (step.button == SetUp) {
            position = startPointFromTick(step.tick);
            start = position;
            discs.clear();
            picture = expectedField(*start);
        } else if (step.button == Result) {
            discs.push_back(position);
            picture = drawn();
        } else {
            const Point d = steps[step.button - Up];
            position = {wrapped(position.x, d.x), wrapped(position.y, d.y)};
        }
    }

private:
    static constexpr Point steps[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}}; // up, down, left, right

    static std::int32_t wrapped(std::int32_t coordinate, std::int32_t step)
    {
        return std::int32_t(std::uint32_t(coordinate) + std::uint32_t(step));
    }

    Picture drawn() const
    {
        if (start)
            return expectedField(*start, discs);
        // Before any set-up, the discs land on a picture of the window's background colour.
        Picture picture(200, 200, background);
        for (const Point &disc : discs)
            stampSmallDisc(picture, std::int64_t{disc.x} - 3, std::int64_t{disc.y} - 3, black, black);
        return picture;
    }
};

// Rules that hold whatever the order of the figures: once a set-up has run, only white, red and black; red
// only inside the current marker's box; every disc black inside.
std::string brokenRule(const std::uint32_t *pixels, const Model &model)
{
    if (!model.start)
        return {};
    const std::int64_t markerX = model.start->x;
    const std::int64_t markerY = model.start->y;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            const std::uint32_t pixel = pixels[y * 200 + x];
            if (pixel != white && pixel != red && pixel != black)
                return "a pixel of another colour at " + describe(Point{x, y});
            const bool inMarker = x >= markerX - 3 && x < markerX + 3 && y >= markerY - 3 && y < markerY + 3;
            if (pixel == red && !inMarker)
                return "a red pixel outside the marker at " + describe(Point{x, y});
        }
    }
    for (const Point &disc : model.discs) {
        const std::int64_t left = std::max<std::int64_t>(std::int64_t{disc.x} - 2, 0);
        const std::int64_t right = std::min<std::int64_t>(std::int64_t{disc.x} + 2, 200);
        const std::int64_t top = std::max<std::int64_t>(std::int64_t{disc.y} - 2, 0);
        const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{disc.y} + 2, 200);
        for (std::int64_t y = top; y < bottom; ++y)
            for (std::int64_t x = left; x < right; ++x)
                if (pixels[y * 200 + x] != black)
                    return "the disc at " + describe(disc) + " is not black inside";
    }
    return {};
}

struct Failure
{
    std::size_t step; // the number of steps played up to the failure
    std::string what;
};

// Plays the steps on a fresh program; nothing if every check held, else what failed first and where.
std::optional<Failure> play(const std::vector<Step> &steps)
{
    FreshProgram program;
    Model model;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        program.tickCount = steps[i].tick;
        program.press(steps[i].button);
        model.apply(steps[i]);
        const auto failed = [&](const std::string &what) {
            return Failure{i + 1, "step " + std::to_string(i + 1) + ": " + what};
        };
        if (!(position() == model.position))
            return failed("position " + describe(position()) + ", expected " + describe(model.position));
        const std::uint32_t *pixels = program.field();
        if (!model.picture) {
            if (pixels)
                return failed("a picture before anything was drawn");
            continue;
        }
        if (const std::string d = difference(pixels, 200, *model.picture); !d.empty())
            return failed("the field differs from the same figures drawn afresh: " + d);
        if (steps[i].button == SetUp || steps[i].button == Result)
            if (const std::string rule = brokenRule(pixels, model); !rule.empty())
                return failed(rule);
    }
    return std::nullopt;
}

int fromEnvironment(const char *name, int otherwise)
{
    const char *value = std::getenv(name);
    return value ? std::atoi(value) : otherwise;
}

} // namespace

// Long random sequences of the six buttons, checked after every step against the model. PROPERTY_SEED
// replays one seed, PROPERTY_STEPS changes the length; the usual run plays ten seeds of 10,000 steps each.
TEST_CASE("random presses keep to the rules")
{
    const int count = fromEnvironment("PROPERTY_STEPS", 10000);
    std::vector<std::uint32_t> seeds{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    if (std::getenv("PROPERTY_SEED"))
        seeds = {std::uint32_t(fromEnvironment("PROPERTY_SEED", 0))};
    for (const std::uint32_t seed : seeds) {
        INFO("seed ", seed);
        const std::vector<Step> sequence = randomSteps(seed, count);
        const auto failure = play(sequence);
        if (!failure)
            continue;
        std::vector<Step> failing(sequence.begin(), sequence.begin() + std::ptrdiff_t(failure->step));
        const std::vector<Step> shortest
            = shrink(std::move(failing), [](const std::vector<Step> &steps) { return play(steps).has_value(); });
        const auto again = play(shortest);
        FAIL_CHECK(failure->what, "\nshortest failing sequence (", shortest.size(), " steps): ", describe(shortest),
            "\n  fails with: ", again ? again->what : std::string("nothing"));
    }
}
