// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordercases.h"

#include "media/loudness.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace recordercases {

// Data-driven checks for a voice recorder: a table of short step scripts, and a runner that plays
// one script against a fresh recorder. The row stores a position in the table, and the runner
// builds the table again and looks that position up, so both must see the same order. A meter fed
// by the recorder's level signal tells the runner when a step has taken effect, and what a stop
// returns is judged apart by its expected outcome.
QList<Case> cases()
{
    const Step start { Act::Start }, speak { Act::Speak }, cancel { Act::Cancel };
    const Step spoken { Act::Stop, Expect::Spoken }, nothing { Act::Stop, Expect::NoTake };
    // In the cancelled case the second take must be silent, which fails if samples of the
    // cancelled name leak into it.
    return {
        { "no take under way", { nothing, cancel, nothing } },
        { "a spoken name", { start, speak, spoken, nothing } },
        { "a second start goes on with the take", { start, start, speak, spoken } },
        { "silence", { start, { Act::Stop, Expect::Silence } } },
        { "cancelled is forgotten", { start, speak, cancel, nothing, start, { Act::Stop, Expect::Silence } } },
        { "two takes one after the other", { start, speak, spoken, start, speak, spoken } },
        { "stopped at the limit", { start, { Act::WaitForLimit }, { Act::Stop, Expect::AtTheLimit } }, 1500ms },
    };
}

void addRows()
{
    QTest::addColumn<int>("index");
    const QList<Case> all = cases();
    for (int i = 0; i < all.size(); ++i)
        QTest::addRow("%s", all[i].name) << i;
}

double spokenSeconds(const QString &manifest, const QString &name)
{
    QFile file(manifest);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The second field divided by the third gives the seconds: 24000 and 48000 make 0.5. Trimming
    // also strips trailing tabs, so a line whose last field is empty has too few fields and is
    // passed over.
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split('\t');
        if (fields.size() == 4 && QString::fromUtf8(fields[0]) == name)
            return fields[1].toDouble() / fields[2].toDouble();
    }
    return -1;
}

namespace {

// What the recorder's meter has said: how many levels, the loudest, and the last that heard something.
struct Meter
{
    int levels = 0;
    int lastHeard = -1;
    double loudestDb = -HUGE_VAL;
};

void checkTake(
    const std::optional<voice::Take> &take, Expect expect, const Case &shared, double spoken, double targetDb)
{
    // Handled first, as every later branch reads the take.
    if (expect == Expect::NoTake) {
        QVERIFY(!take);
        return;
    }
    QVERIFY(take);
    QCOMPARE(take->sampleRate, voice::sampleRate);
    if (expect == Expect::AtTheLimit) {
        // With a limit of 1500 ms the take must be longer than 1.45 s and at most 1.5 s.
        const double longest = std::chrono::duration<double>(shared.longest).count();
        QVERIFY2(take->seconds() <= longest && take->seconds() > longest - 0.05,
            qPrintable(u"%1 s, the limit %2 s"_s.arg(take->seconds()).arg(longest)));
        return;
    }
    const voice::Prepared prepared = voice::prepareTake(*take, targetDb);
    QCOMPARE(prepared.silent, expect == Expect::Silence);
    if (expect == Expect::Silence)
        return;
    // Measured on the prepared take: the raw one also holds the quiet that the speak step waits
    // for, which alone exceeds the tolerance.
    QVERIFY2(std::abs(prepared.take.seconds() - spoken) <= 0.150,
        qPrintable(u"recorded %1 s, spoken %2 s"_s.arg(prepared.take.seconds()).arg(spoken)));
    const double loudness = voicedLoudnessDb(prepared.take.samples, prepared.take.sampleRate);
    QVERIFY2(std::abs(loudness - targetDb) <= 1.0, qPrintable(u"%1 dB, the set %2 dB"_s.arg(loudness).arg(targetDb)));
}

} // namespace

void run(const MakeRecorder &make, const Speak &speak, double spoken, double targetDb)
{
    QFETCH(int, index);
    const Case shared = cases().at(index);
    QVERIFY(spoken > 0);
    const std::unique_ptr<VoiceRecorder> recorder = make(shared.longest);
    QSignalSpy checked(recorder.get(), &VoiceRecorder::inputChecked);
    QSignalSpy failed(recorder.get(), &VoiceRecorder::failed);
    QSignalSpy limit(recorder.get(), &VoiceRecorder::limitReached);
    Meter meter;
    QObject::connect(recorder.get(), &VoiceRecorder::level, recorder.get(), [&meter](double peakDb, double) {
        meter.loudestDb = std::max(meter.loudestDb, peakDb);
        // Stores the index before it is counted: if level 99 is the last one heard, the count must
        // reach 130 before the difference passes 30.
        if (peakDb > -60)
            meter.lastHeard = meter.levels;
        ++meter.levels;
    });
    recorder->checkInput();
    // The wait counts only signals that arrive while it runs, so the recorder must report from the
    // event loop, not inside checkInput.
    QVERIFY(checked.wait(30000));
    QCOMPARE(checked.first().first().toString(), QString());
    for (const Step &step : shared.steps) {
        switch (step.act) {
        case Act::Start: {
            // The count runs on across takes, so three new levels are needed to show that this
            // start moves the meter.
            const int before = meter.levels;
            QVERIFY(recorder->start());
            QVERIFY(recorder->isRecording());
            QTRY_VERIFY_WITH_TIMEOUT(meter.levels > before + 2, 20000);
            break;
        }
        case Act::Speak:
            // Cleared before playing, or the peak of an earlier name would pass for this one.
            meter.loudestDb = -HUGE_VAL;
            QVERIFY(speak());
            QTRY_VERIFY_WITH_TIMEOUT(meter.loudestDb > -30, 10000);
            // The name is over once the input has been silent again for 300 ms (30 levels of 10 ms).
            QTRY_VERIFY_WITH_TIMEOUT(meter.levels - meter.lastHeard > 30, 15000);
            break;
        case Act::Stop:
            // A failed check in there leaves only that function, so the failure is asked for
            // before going on.
            checkTake(recorder->stop(), step.expect, shared, spoken, targetDb);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(!recorder->isRecording());
            break;
        case Act::Cancel:
            recorder->cancel();
            QVERIFY(!recorder->isRecording());
            break;
        case Act::WaitForLimit:
            QTRY_COMPARE_WITH_TIMEOUT(limit.size(), 1, 20000);
            break;
        }
    }
    QCOMPARE(failed.size(), 0);
}

} // namespace recordercases
