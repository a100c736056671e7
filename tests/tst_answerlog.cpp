// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The answer log: what it keeps and how much, lines cut short, write faults; and the refit of the learner
// model's parameters from a log.

#include "learn/answerlog.h"
#include "learn/learnermodel.h"
#include "learn/modelfit.h"
#include "writefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>
#include <random>

using namespace Qt::StringLiterals;

namespace {

LoggedAnswer answerAt(qint64 ms, const QString &letter = u"be"_s, bool right = true)
{
    return { QDateTime::fromMSecsSinceEpoch(ms), letter, u"tek"_s, { u"te"_s, u"se"_s, u"elif"_s }, right, 1234 };
}

constexpr qint64 start = 1'800'000'000'000;

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_AnswerLog : public QObject
{
    Q_OBJECT

private slots:
    void keepsEveryAnswer();
    void lineCutShortIsSkipped();
    void boundedInSize();
    void writeFaults_data();
    void writeFaults();
    void refitRecoversKnownParameters();
};

void tst_AnswerLog::keepsEveryAnswer()
{
    QTemporaryDir folder;
    QStringList notices;
    {
        AnswerLog log(folder.path(), [&](const QString &m) { notices.append(m); });
        QVERIFY(log.append(answerAt(start)));
        QVERIFY(log.append(answerAt(start + 5000, u"te"_s, false)));
    }
    AnswerLog again(folder.path(), {});
    const QList<LoggedAnswer> read = again.read();
    QCOMPARE(read.size(), 2);
    QCOMPARE(read[0].at.toMSecsSinceEpoch(), start);
    QCOMPARE(read[0].others, (QStringList { u"te"_s, u"se"_s, u"elif"_s }));
    QCOMPARE(read[0].answerMs, 1234);
    QVERIFY(read[0].right);
    QCOMPARE(read[1].letter, u"te"_s);
    QVERIFY(!read[1].right);
    QVERIFY(notices.isEmpty());
    QVERIFY(again.clear());
    QVERIFY(again.read().isEmpty());
    QVERIFY(!QFile::exists(again.filePath()));
}

void tst_AnswerLog::lineCutShortIsSkipped()
{
    // A kill in the middle of a write leaves half a line: it is skipped, and the next answer is whole.
    QTemporaryDir folder;
    AnswerLog log(folder.path(), {});
    QVERIFY(log.append(answerAt(start)));
    {
        QFile file(log.filePath());
        QVERIFY(file.open(QIODevice::Append));
        file.write(AnswerLog::line(answerAt(start + 1000)).left(30));
    }
    QVERIFY(log.append(answerAt(start + 2000)));
    const QList<LoggedAnswer> read = log.read();
    QCOMPARE(read.size(), 2);
    QCOMPARE(read[1].at.toMSecsSinceEpoch(), start + 2000);
}

void tst_AnswerLog::boundedInSize()
{
    // A file past its size is rewritten with the last answers kept; never more are read.
    QTemporaryDir folder;
    AnswerLog log(folder.path(), {});
    {
        QFile file(log.filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        qint64 at = start;
        while (file.size() <= AnswerLog::compactBytes)
            file.write(AnswerLog::line(answerAt(at += 1000)));
    }
    QVERIFY(log.read().size() == AnswerLog::kept);
    const qint64 last = log.read().back().at.toMSecsSinceEpoch();
    QVERIFY(log.append(answerAt(last + 1000)));
    QVERIFY(QFileInfo(log.filePath()).size() < AnswerLog::compactBytes);
    const QList<LoggedAnswer> read = log.read();
    QCOMPARE(read.size(), AnswerLog::kept);
    QCOMPARE(read.back().at.toMSecsSinceEpoch(), last + 1000);
    QCOMPARE(read.front().at.toMSecsSinceEpoch(), last + 1000 - (AnswerLog::kept - 1) * 1000LL);
}

void tst_AnswerLog::writeFaults_data()
{
    addWriteFaults(true);
}

void tst_AnswerLog::writeFaults()
{
    // The faults the progress file is tried against: the old answers as they were, the learner told
    // once with the cause, the answers kept in memory and written once the fault is gone.
    QFETCH(WriteFault, fault);
    QFETCH(QString, cause);
    FaultyFolder place(fault);
    if (!place.skipped().isEmpty())
        QSKIP(qPrintable(place.skipped()));
    QStringList notices;
    AnswerLog log(place.folder(), [&](const QString &m) { notices.append(m); });
    QVERIFY(log.append(answerAt(start)));
    const QByteArray old = contents(log.filePath());
    QVERIFY(place.apply(u"answers.jsonl"_s));
    // Enough answers that a page left free cannot hold them: once one fails, every later one waits.
    constexpr int tries = 200;
    int written = 0;
    for (int i = 1; i <= tries; ++i) {
        if (log.append(answerAt(start + i * 1000)))
            written = i;
    }
    QVERIFY(written < tries);
    QCOMPARE(log.pendingCount(), tries - written);
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices[0].contains(cause) && notices[0].contains(QDir::toNativeSeparators(log.filePath())),
        qPrintable(notices[0]));
    place.lift();
    if (fault != WriteFault::FolderInTheWay) {
        // The old answers as they were, and only whole answers after them.
        QVERIFY(contents(log.filePath()).startsWith(old));
        QCOMPARE(AnswerLog(place.folder()).read().size(), 1 + written);
    } else {
        QVERIFY(QDir(log.filePath()).removeRecursively());
    }
    QVERIFY(log.append(answerAt(start + (tries + 1) * 1000)));
    QCOMPARE(log.pendingCount(), 0);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(AnswerLog(place.folder()).read().size(), (fault == WriteFault::FolderInTheWay ? 0 : 1) + tries + 1);
}

void tst_AnswerLog::refitRecoversKnownParameters()
{
    // A synthetic log: learners whose answers follow the model with known parameters, each item asked
    // at gaps from seconds to a week (16,000 answers). The fit, started from the defaults, finds them
    // again: its log loss no worse than the true parameters' by 0.001, and each parameter within its
    // tolerance below.
    const learner::Parameters truth { { 300, 3.0, 1.5, 0.4, 0.5 } };
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> chance(0, 1);
    QList<Answer> answers;
    for (int item = 0; item < 400; ++item) {
        ItemMemory memory;
        qint64 at = start;
        const ItemKey key { u"letter"_s, QString::number(item) };
        for (int i = 0; i < 40; ++i) {
            at += qint64(1000 * std::exp(std::log(2.0) + chance(random) * (std::log(7 * 86400.0) - std::log(2.0))));
            const bool right = chance(random) < learner::rightChance(memory, at, truth);
            answers.append({ key, right, 1500, at });
            learner::update(memory, right, 1500, at, truth);
        }
    }
    const learner::Fit fit = learner::fit(answers);
    const double trueLoss = learner::evaluate(learner::predict(answers, truth)).logLoss;
    QVERIFY2(fit.logLoss < trueLoss + 0.001, qPrintable(u"%1 against %2"_s.arg(fit.logLoss).arg(trueLoss)));
    // How close each must come, as a factor: spacing least, as it trades against growth.
    const std::array<double, learner::Parameters::Count> factor { 1.15, 1.25, 1.5, 1.15, 1.15 };
    for (int i = 0; i < learner::Parameters::Count; ++i) {
        const double ratio = fit.parameters.values[i] / truth.values[i];
        QVERIFY2(std::abs(std::log(ratio)) < std::log(factor[i]),
            qPrintable(u"%1: %2, true %3"_s.arg(QLatin1StringView(learner::parameterBounds[i].name))
                           .arg(fit.parameters.values[i])
                           .arg(truth.values[i])));
    }
}

QTEST_GUILESS_MAIN(tst_AnswerLog)
#include "tst_answerlog.moc"
