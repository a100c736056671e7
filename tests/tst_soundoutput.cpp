// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound layer around the life of the sound server: an output that was missing is looked for again,
// closing never waits for a sink that is stuck, a recording that has played to its end lets the output
// go, and the desktop's pause requests are kept. Test sinks stand in for the server's.

#include "media/commandlayer.h"
#include "media/soundsystem.h"
#include "testsinks.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <gst/gst.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr auto settleLimit = 10s;
constexpr int endLimitMs = 10000;

// A sound server that the test starts and a clock that it moves, for the output finder.
struct FakeDesktop
{
    std::atomic<bool> serverUp { false };
    std::atomic<int> probes { 0 };
    std::atomic<qint64> nowMs { 0 };
    // How long a probe takes: a frozen server keeps one waiting.
    std::atomic<qint64> probeMs { 0 };
    std::mutex mutex;
    std::vector<std::string> said;

    sound::OutputFinder finder(std::chrono::milliseconds retryInterval = 3s)
    {
        return sound::OutputFinder(
            [this] {
                ++probes;
                nowMs += probeMs;
                return serverUp ? QByteArray("pulsesink") : QByteArray();
            },
            retryInterval,
            [this](std::string_view line) {
                std::lock_guard lock(mutex);
                said.emplace_back(line);
            },
            [this] { return sound::OutputFinder::Clock::time_point(std::chrono::milliseconds(nowMs)); });
    }
    std::vector<std::string> lines()
    {
        std::lock_guard lock(mutex);
        return said;
    }
};

bool startsWith(const std::string &line, std::string_view start)
{
    return std::string_view(line).substr(0, start.size()) == start;
}

QString openCommand(const QString &path, const QString &alias = u"YeniSes"_s)
{
    return u"open \""_s + path + u"\" alias "_s + alias;
}

} // namespace

class tst_SoundOutput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void outputFoundAtOnceSaysNothing();
    void missingOutputIsLookedForAgain();
    void recordingPlaysOnceTheOutputIsFound_data();
    void recordingPlaysOnceTheOutputIsFound();
    void closingDoesNotWaitForAStuckSink_data();
    void closingDoesNotWaitForAStuckSink();
    void endOfStreamLetsTheOutputGo();
    void playDuringPlaybackStartsAgain();
    void pauseRequests_data();
    void pauseRequests();

private:
    QString m_tone = QStringLiteral(ELIFBA_TONE_FIXTURE);
};

void tst_SoundOutput::initTestCase()
{
    QVERIFY(sound::initialise());
    QVERIFY2(QFile::exists(m_tone), ELIFBA_TONE_FIXTURE);
}

void tst_SoundOutput::outputFoundAtOnceSaysNothing()
{
    FakeDesktop desktop;
    desktop.serverUp = true;
    sound::OutputFinder finder = desktop.finder();
    QCOMPARE(finder.output(), QByteArray("pulsesink"));
    desktop.nowMs += 60000;
    QCOMPARE(finder.output(), QByteArray("pulsesink"));
    QCOMPARE(desktop.probes.load(), 1);
    QVERIFY(desktop.lines().empty());
}

void tst_SoundOutput::missingOutputIsLookedForAgain()
{
    FakeDesktop desktop;
    sound::OutputFinder finder = desktop.finder(3s);
    QCOMPARE(finder.output(), QByteArray());
    QCOMPARE(desktop.probes.load(), 1);
    QCOMPARE(desktop.lines().size(), std::size_t(1));
    QVERIFY(startsWith(desktop.lines()[0], "no audio output could be opened"));

    // Never more than once every few seconds, however often a recording asks.
    desktop.nowMs = 2900;
    QCOMPARE(finder.output(), QByteArray());
    QCOMPARE(desktop.probes.load(), 1);
    desktop.nowMs = 3000;
    QCOMPARE(finder.output(), QByteArray());
    QCOMPARE(desktop.probes.load(), 2);
    QCOMPARE(desktop.lines().size(), std::size_t(1)); // said once

    // A probe that waits 30 s on a frozen server is not repeated as soon as it returns.
    desktop.probeMs = 30000;
    desktop.nowMs = 6000;
    QCOMPARE(finder.output(), QByteArray());
    QCOMPARE(desktop.probes.load(), 3);
    desktop.probeMs = 0;
    desktop.nowMs = 36000 + 2900;
    QCOMPARE(finder.output(), QByteArray());
    QCOMPARE(desktop.probes.load(), 3);

    // The server comes up: the next probe finds it, and it is kept.
    desktop.serverUp = true;
    desktop.nowMs = 36000 + 3000;
    QCOMPARE(finder.output(), QByteArray("pulsesink"));
    QCOMPARE(desktop.probes.load(), 4);
    desktop.nowMs += 60000;
    QCOMPARE(finder.output(), QByteArray("pulsesink"));
    QCOMPARE(desktop.probes.load(), 4);
    const std::vector<std::string> lines = desktop.lines();
    QCOMPARE(lines.size(), std::size_t(2));
    QVERIFY(startsWith(lines[1], "an audio output was found after all (pulsesink)"));
}

void tst_SoundOutput::recordingPlaysOnceTheOutputIsFound_data()
{
    QTest::addColumn<bool>("sameRecording");
    QTest::addRow("the next recording") << false;
    QTest::addRow("the same recording, played again") << true;
}

void tst_SoundOutput::recordingPlaysOnceTheOutputIsFound()
{
    // The layer asks for a sink for each recording; the desktop's factory asks the finder.
    QFETCH(bool, sameRecording);
    FakeDesktop desktop;
    sound::OutputFinder finder = desktop.finder(3s);
    TestSinks sinks;
    CommandLayer layer([&]() -> GstElement * { return finder.output().isEmpty() ? nullptr : sinks.make(); });
    QCOMPARE(layer.sendString(openCommand(m_tone)), 0);
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QVERIFY(layer.waitUntilSettled(settleLimit));
    QCOMPARE(sinks.built(), 0);

    desktop.serverUp = true;
    desktop.nowMs = 3000;
    if (!sameRecording) {
        QCOMPARE(layer.sendString(u"close Yenises"_s), 0);
        QCOMPARE(layer.sendString(openCommand(m_tone)), 0);
    }
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QTRY_COMPARE_WITH_TIMEOUT(sinks.last().ends.load(), 1, endLimitMs);
    QCOMPARE(sinks.built(), 1);
    QVERIFY2(std::abs(sinks.last().seconds() - ELIFBA_TONE_SECONDS) < 0.2, "the whole recording played");
    QCOMPARE(desktop.lines().size(), std::size_t(2));
}

void tst_SoundOutput::closingDoesNotWaitForAStuckSink_data()
{
    QTest::addColumn<int>("stickAt");
    QTest::addColumn<bool>("playFirst");
    QTest::addRow("stuck while it opens") << int(GST_STATE_CHANGE_NULL_TO_READY) << false;
    QTest::addRow("stuck while it lets go, after playing") << int(GST_STATE_CHANGE_READY_TO_NULL) << true;
}

void tst_SoundOutput::closingDoesNotWaitForAStuckSink()
{
    // As with a frozen sound server: the sink waits inside a state change of the sound thread's.
    QFETCH(int, stickAt);
    QFETCH(bool, playFirst);
    TestSinks sinks;
    {
        CommandLayer layer(sinks.factory(TestSinks::RealTime, GstStateChange(stickAt)));
        QCOMPARE(layer.sendString(openCommand(m_tone)), 0);
        if (playFirst) {
            QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
            QTRY_VERIFY(sinks.last().frames > 0);
        } else {
            QTRY_VERIFY(sinks.last().stuck());
        }
    }
    // The layer is gone while the sink is still stuck: the closing did not wait for it.
    QVERIFY(sinks.last().stuck());
    sinks.last().letGo();
    // The sound thread, left to itself, still lets everything go once the sink answers.
    QTRY_VERIFY_WITH_TIMEOUT(sinks.allReleased(), endLimitMs);
}

void tst_SoundOutput::endOfStreamLetsTheOutputGo()
{
    TestSinks sinks;
    CommandLayer layer(sinks.factory());
    QCOMPARE(layer.sendString(openCommand(m_tone)), 0);
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QTRY_COMPARE_WITH_TIMEOUT(sinks.last().ends.load(), 1, endLimitMs);
    // Out of PAUSED a sink has closed its stream (the pipeline leaves it in NULL): the sound device may rest.
    QTRY_VERIFY_WITH_TIMEOUT(sinks.last().state <= GST_STATE_READY, endLimitMs);
    const qint64 once = sinks.last().frames;

    // The recording stays open, and a new play starts it from the beginning.
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QTRY_COMPARE_WITH_TIMEOUT(sinks.last().ends.load(), 2, endLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(sinks.last().state <= GST_STATE_READY, endLimitMs);
    QCOMPARE(sinks.built(), 1);
    QVERIFY2(std::abs(sinks.last().frames - 2 * once) < once / 20, qPrintable(QString::number(sinks.last().frames)));

    // A close still lets the recording go for good.
    QCOMPARE(layer.sendString(u"close Yenises"_s), 0);
    QTRY_VERIFY(sinks.last().released);
}

void tst_SoundOutput::playDuringPlaybackStartsAgain()
{
    TestSinks sinks;
    CommandLayer layer(sinks.factory(TestSinks::RealTime));
    QCOMPARE(layer.sendString(openCommand(m_tone)), 0);
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QTRY_VERIFY(sinks.last().seconds() > 0.3);
    const double before = sinks.last().seconds();
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QTRY_COMPARE_WITH_TIMEOUT(sinks.last().ends.load(), 1, endLimitMs);
    // What played before, then the whole recording once more; never its rest alone.
    const double seconds = sinks.last().seconds();
    QVERIFY2(seconds > before + ELIFBA_TONE_SECONDS - 0.15, qPrintable(u"%1 s after %2 s"_s.arg(seconds).arg(before)));
    QTRY_VERIFY_WITH_TIMEOUT(sinks.last().state <= GST_STATE_READY, endLimitMs);
}

void tst_SoundOutput::pauseRequests_data()
{
    QTest::addColumn<bool>("pauseWhilePlaying");
    QTest::addColumn<bool>("requestPause");
    QTest::addRow("pause asked while the name plays") << true << true;
    QTest::addRow("pause asked before the play") << false << true;
    QTest::addRow("playing allowed, never paused") << false << false;
}

void tst_SoundOutput::pauseRequests()
{
    // The desktop asks a stream to pause (a call coming in) and allows it to play again later. The name
    // is held meanwhile and then heard whole, from its beginning; an allowance without a pause starts
    // nothing.
    QFETCH(bool, pauseWhilePlaying);
    QFETCH(bool, requestPause);
    TestSinks sinks;
    CommandLayer layer(sinks.factory(TestSinks::RealTime));
    QCOMPARE(layer.sendString(openCommand(m_tone)), 0);
    QTRY_COMPARE(sinks.last().state.load(), int(GST_STATE_PAUSED));
    SinkRecord &sink = sinks.last();
    double before = 0;
    if (pauseWhilePlaying) {
        QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
        QTRY_VERIFY(sink.seconds() > 0.3);
        sink.requestState(GST_STATE_PAUSED);
        QVERIFY(layer.waitUntilSettled(settleLimit));
        QCOMPARE(sink.state.load(), int(GST_STATE_PAUSED));
        before = sink.seconds();
    } else if (requestPause) {
        sink.requestState(GST_STATE_PAUSED);
        QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
        QVERIFY(layer.waitUntilSettled(settleLimit));
    } else {
        sink.requestState(GST_STATE_PLAYING);
        QVERIFY(layer.waitUntilSettled(settleLimit));
    }
    // Held (or never started): nothing more reaches the sink.
    QTest::qWait(300);
    QVERIFY2(sink.seconds() - before < 0.05, qPrintable(u"%1 s after %2 s"_s.arg(sink.seconds()).arg(before)));
    QCOMPARE(sink.ends.load(), 0);

    if (requestPause)
        sink.requestState(GST_STATE_PLAYING);
    else
        QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QTRY_COMPARE_WITH_TIMEOUT(sink.ends.load(), 1, endLimitMs);
    const double seconds = sink.seconds();
    QVERIFY2(seconds > before + ELIFBA_TONE_SECONDS - 0.15 && seconds < before + ELIFBA_TONE_SECONDS + 0.15,
        qPrintable(u"%1 s after %2 s"_s.arg(seconds).arg(before)));
    QTRY_VERIFY_WITH_TIMEOUT(sink.state <= GST_STATE_READY, endLimitMs);
}

QTEST_GUILESS_MAIN(tst_SoundOutput)
#include "tst_soundoutput.moc"
