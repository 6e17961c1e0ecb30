// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Long random sequences of the six buttons, clicked on the real window and checked after every step against
// a small model of the program. A failure reports its seed and the shortest sequence that still fails.

#include "fixture.h"
#include "steps.h"

#include <QProcessEnvironment>

#include <optional>
#include <random>

using namespace pictures;

namespace {

// What the program should hold: the position, and the picture drawn afresh from the tests' own figures of the
// current trial, in their order.
class Model
{
public:
    QPoint position;
    QImage picture;
    std::optional<QPoint> start;
    QList<QPoint> discs;

    void apply(const Step &step)
    {
        if (step.button == SetUp) {
            position = startFromTick(step.tick);
            start = position;
            discs.clear();
            picture = drawn();
        } else if (step.button == Result) {
            discs.append(position);
            picture = drawn();
        } else {
            const QPoint d = steps[step.button - Up];
            position = {wrapped(position.x(), d.x()), wrapped(position.y(), d.y())};
        }
    }

private:
    static constexpr QPoint steps[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}}; // up, down, left, right

    static int wrapped(int coordinate, int step) { return int(std::uint32_t(coordinate) + std::uint32_t(step)); }

    // In the program's picture format, so that the pictures compare quickly.
    QImage drawn() const
    {
        if (start)
            return expectedField(*start, discs).convertToFormat(QImage::Format_RGB32);
        // Before any set-up, the discs land on a picture of the window's background colour.
        QImage background(200, 200, QImage::Format_RGB32);
        background.fill(Form1->palette().color(QPalette::Window));
        for (const QPoint &disc : discs)
            stampSmallDisc(background, disc.x() - 3, disc.y() - 3, black, black);
        return background;
    }
};

// Rules that hold whatever the order of the figures: once a set-up has run, only white, red and black;
// red only inside the current marker's box; every disc black inside.
QString brokenRule(const QImage &picture, const Model &model)
{
    if (!model.start)
        return {};
    const QRect markerBox(*model.start - QPoint(3, 3), QSize(6, 6));
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (pixel != white && pixel != red && pixel != black)
                return QStringLiteral("a pixel of another colour at (%1, %2)").arg(x).arg(y);
            if (pixel == red && !markerBox.contains(x, y))
                return QStringLiteral("a red pixel outside the marker at (%1, %2)").arg(x).arg(y);
        }
    }
    for (const QPoint &disc : model.discs) {
        const QRect inside = QRect(disc - QPoint(2, 2), QSize(4, 4)) & picture.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (picture.pixel(x, y) != black)
                    return QStringLiteral("the disc at (%1, %2) is not black inside").arg(disc.x()).arg(disc.y());
    }
    return {};
}

// Plays the steps on a fresh program; empty if every check held, else what failed first and where.
QString play(const std::vector<Step> &steps)
{
    FreshProgram program;
    Model model;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        program.tickCount = steps[i].tick;
        click(steps[i].button);
        model.apply(steps[i]);
        const auto where = QStringLiteral("step %1: ").arg(i + 1);
        if (position() != model.position)
            return where
                + QStringLiteral("position (%1, %2), expected (%3, %4)")
                      .arg(X1)
                      .arg(Y1)
                      .arg(model.position.x())
                      .arg(model.position.y());
        const QImage &picture = field()->picture();
        if (picture != model.picture)
            return where + QStringLiteral("the field differs from the same figures drawn afresh");
        if (steps[i].button == SetUp || steps[i].button == Result) {
            if (const QString rule = brokenRule(picture, model); !rule.isEmpty())
                return where + rule;
        }
    }
    return {};
}

} // namespace

class PropertyTest : public QObject
{
    Q_OBJECT

private slots:
    void randomClicksKeepToTheRules_data()
    {
        QTest::addColumn<std::uint32_t>("seed");
        QTest::addColumn<int>("steps");
        // PROPERTY_SEED replays one seed; the usual run plays ten seeds of 10,000 steps each.
        const auto environment = QProcessEnvironment::systemEnvironment();
        const int steps = environment.value(QStringLiteral("PROPERTY_STEPS"), QStringLiteral("10000")).toInt();
        if (environment.contains(QStringLiteral("PROPERTY_SEED"))) {
            const auto seed = environment.value(QStringLiteral("PROPERTY_SEED")).toUInt();
            QTest::addRow("seed %u", seed) << std::uint32_t(seed) << steps;
            return;
        }
        for (std::uint32_t seed = 1; seed <= 10; ++seed)
            QTest::addRow("seed %u", seed) << seed << steps;
    }
    void randomClicksKeepToTheRules()
    {
        QFETCH(std::uint32_t, seed);
        QFETCH(int, steps);
        const std::vector<Step> sequence = randomSteps(seed, steps);
        const QString failure = play(sequence);
        if (failure.isEmpty())
            return;
        const std::vector<Step> shortest
            = shrink(sequence, [](const std::vector<Step> &steps) { return !play(steps).isEmpty(); });
        QFAIL(qPrintable(QStringLiteral("seed %1: %2\nshortest failing sequence (%3 steps): %4\n  fails with: %5")
                             .arg(seed)
                             .arg(failure)
                             .arg(shortest.size())
                             .arg(QString::fromStdString(describe(shortest)), play(shortest))));
    }
};

QTEST_MAIN(PropertyTest)
#include "tst_property.moc"
