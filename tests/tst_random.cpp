// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where a trial starts: the generator, the mapping onto the field, and the tick that seeds it.

#include "fixture.h"
#include "random.h"

#include <QFile>
#include <QSysInfo>

class RandomTest : public QObject
{
    Q_OBJECT

private slots:
    void generatorGivesTheReferenceSequence()
    {
        rng::reseed(5489);
        QCOMPARE(rng::next(), 3499211612u);
        for (int i = 2; i < 10000; ++i)
            rng::next();
        QCOMPARE(rng::next(), 4123659995u);

        rng::reseed(5489); // re-seeding restarts the sequence
        QCOMPARE(rng::next(), 3499211612u);
    }

    void outputsMapOntoTheField_data()
    {
        QTest::addColumn<quint32>("output");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("0") << 0u << 0u;
        QTest::newRow("largest") << 0xFFFFFFFFu << 199u;
        QTest::newRow("just below half") << 0x7FFFFFFFu << 99u;
        QTest::newRow("half") << 0x80000000u << 100u;
        // 2^32 / 200 = 21,474,836.48 and 199 × 2^32 / 200 = 4,273,492,459.52: where the first value ends and the
        // second begins, and where the last begins.
        QTest::newRow("end of the first") << 21474836u << 0u;
        QTest::newRow("start of the second") << 21474837u << 1u;
        QTest::newRow("start of the last") << 4273492460u << 199u;
        QTest::newRow("end of the last but one") << 4273492459u << 198u;
        QTest::newRow("first reference output") << 3499211612u << 162u;
        QTest::newRow("second reference output") << 581869302u << 27u;
    }
    void outputsMapOntoTheField()
    {
        QFETCH(quint32, output);
        QFETCH(quint32, expected);
        QCOMPARE(rng::scale(output, 200), expected);
    }

    void setUpSeedsFromTheTickAndTakesX1BeforeY1()
    {
        FreshProgram program;
        click(SetUp);
        QCOMPARE(position(), referenceStart);

        program.tickCount = 1000;
        click(SetUp);
        const QPoint start = position();
        QVERIFY(start != referenceStart);
        click(Right);
        click(SetUp);
        QCOMPARE(position(), start); // the same tick gives the same start
    }

    void systemTickFollowsTheBootClock()
    {
        // Wine maps the Unix root to a drive, but its tick count follows another clock than /proc/uptime.
        if (QSysInfo::kernelType() != QLatin1String("linux"))
            QSKIP("the boot clock's /proc/uptime is Linux's; Windows counts its own ticks");
        QFile uptime(QStringLiteral("/proc/uptime"));
        if (!uptime.open(QIODevice::ReadOnly))
            QSKIP("no /proc/uptime here");
        const double seconds = uptime.readAll().split(' ').first().toDouble();
        const auto expected = static_cast<std::uint32_t>(static_cast<std::uint64_t>(seconds * 1000));
        const std::uint32_t difference = tick::systemCount() - expected;
        // /proc/uptime has a resolution of 10 ms; allow for a slow machine between the two readings.
        QVERIFY2(difference < 5000, qPrintable(QString::number(difference)));
    }

    void replacedTickSourceIsUsedAndCanBeRestored()
    {
        tick::Source system = tick::replaceSource([] { return 42u; });
        QCOMPARE(tick::count(), 42u);
        tick::replaceSource(system);
        // Read in this order, the restored count lies between two readings of the system's. Each is compared
        // as the time since the first, which a clock that runs forward cannot make negative, even across
        // the 32-bit wrap.
        const std::uint32_t before = tick::systemCount();
        const std::uint32_t restored = tick::count();
        const std::uint32_t after = tick::systemCount();
        QVERIFY2(restored - before <= after - before,
            qPrintable(QStringLiteral("restored %1, system %2 before, %3 after").arg(restored).arg(before).arg(after)));
    }
};

QTEST_MAIN(RandomTest)
#include "tst_random.moc"
