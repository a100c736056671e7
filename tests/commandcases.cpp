// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandcases.h"

#include "media/voicetake.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace commandcases {
namespace {

#ifdef Q_OS_WIN
// Holds a table of command sequences with the success or failure expected of each step, and runs
// one case of it against a command layer passed in as a function. addRows gives the test one row
// per case, carrying its index; run fetches that index, has writeRecording make the case's file,
// puts the path into the commands and compares each status with the table. The cases differ in
// what the file holds, in the case of the alias's letters and in the order of commands. The table
// is built anew at each call, so its order must not vary between calls, or an index would name
// another case.
constexpr bool namesHoldQuotes = false; // a Windows file name cannot hold a double quote
#else
constexpr bool namesHoldQuotes = true;
#endif

} // namespace

QList<Case> cases()
{
    // The %1 is kept until run puts the recording's path there. Opening as YeniSes and closing as
    // Yenises is deliberate in this table: an alias must match whatever the case of its letters.
    const QString open = u"open \"%1\" alias YeniSes"_s;
    // A file that cannot be played: the open fails, and it leaves nothing under the alias.
    const QList<Step> refused { { open, false }, { u"play YeniSes"_s, false }, { u"close Yenises"_s, false } };
    // The first close fails because nothing is open yet. In the twice-run case mid(1) leaves that
    // close out of the second turn, since the first turn's last step has already closed the alias:
    // seven steps in all.
    const QList<Step> turn { { u"close Yenises"_s, false }, { open, true }, { u"play YeniSes"_s, true },
        { u"close Yenises"_s, true } };
    return {
        { "the drill's turns, twice", Recording::Good, turn + turn.mid(1) },
        { "aliases in capitals", Recording::Good,
            { { open, true }, { u"play YENISES"_s, true }, { u"close YENISES"_s, true },
                { u"play YeniSes"_s, false } } },
        { "aliases in lower case", Recording::Good,
            { { open, true }, { u"play yenises"_s, true }, { u"close yeniSES"_s, true },
                { u"close yenises"_s, false } } },
        { "closed means gone", Recording::Good,
            { { open, true }, { u"close Yenises"_s, true }, { u"play YeniSes"_s, false },
                { u"close YeniSes"_s, false } } },
        { "a second open under the alias", Recording::Good,
            { { open, true }, { u"open \"%1\" alias yenises"_s, false }, { u"play YeniSes"_s, true },
                { u"close Yenises"_s, true } } },
        { "nothing open yet", Recording::Missing, { { u"close Yenises"_s, false }, { u"play YeniSes"_s, false } } },
        { "missing file", Recording::Missing, refused },
        { "empty file", Recording::Empty, refused },
        { "text named .wma", Recording::Text, refused },
        { "random bytes", Recording::RandomBytes, refused },
        { "cut inside the header", Recording::CutInTheHeader, refused },
        { "a WAV recording", Recording::GoodWav, turn },
        { "a WAV file cut in its header", Recording::CutWav, refused },
        // Where a name can hold quotes, the path runs to the last one: the drill in ~/Elifba "yeni" speaks.
        { "a folder name with quotes", namesHoldQuotes ? Recording::Good : Recording::Missing,
            namesHoldQuotes ? turn : refused, u"Elifba \"yeni\""_s },
    };
}

namespace {

// Half a second of a quiet tone, saved as the Sesler window saves a take.
QByteArray toneWav()
{
    // Half the sample rate in samples is half a second, whatever rate a Take has by default. The
    // 0.2 amplitude puts the peak about 14 dB below full scale.
    voice::Take take;
    take.samples.resize(std::size_t(take.sampleRate / 2));
    // The index divided by the sample rate is the time in seconds, worked out in double and
    // narrowed to float at the end.
    for (std::size_t i = 0; i < take.samples.size(); ++i)
        take.samples[i] = 0.2f * float(std::sin(2 * std::numbers::pi * 440.0 * double(i) / take.sampleRate));
    return voice::encodeWav(take);
}

} // namespace

// Gives an empty string when the file cannot be written, which run treats as a failed check. For a
// missing recording it still gives the path, so that the open is tried on a file that is not
// there.
QString writeRecording(const QString &folder, const Case &shared, const QByteArray &good)
{
    const QString own = shared.folder.isEmpty() ? folder : QDir(folder).filePath(shared.folder);
    const bool wav = shared.recording == Recording::GoodWav || shared.recording == Recording::CutWav;
    const QString path = QDir::toNativeSeparators(QDir(own).filePath(wav ? u"ses.wav"_s : u"ses.wma"_s));
    QByteArray bytes;
    switch (shared.recording) {
    case Recording::GoodWav:
        bytes = toneWav();
        break;
    case Recording::CutWav:
        // Twenty bytes hold the 12-byte RIFF header and one 8-byte chunk header, so no chunk's
        // contents are left.
        bytes = toneWav().first(20);
        break;
    case Recording::Missing:
        // An earlier case may have left a file of this name in the same folder.
        QFile::remove(path);
        return path;
    case Recording::Good:
        bytes = good;
        break;
    // bytes stays empty, and the file is still created below with no content.
    case Recording::Empty:
        break;
    case Recording::Text:
        bytes = "elif be te se cim ha\nthis is no recording at all\n";
        break;
    case Recording::RandomBytes: {
        bytes.resize(1 << 20);
        // The fixed seed gives the same bytes in every run, so a failure can be repeated. The
        // count below is in 32-bit numbers: 1048576 bytes make 262144 of them.
        QRandomGenerator generator(1234);
        generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / qsizetype(sizeof(quint32)));
        break;
    }
    // An ASF object starts with a 16-byte identifier and then its size in 64 bits, so the good
    // file must reach past byte 24 for the size to be read. Half of that size is kept: a header of
    // 5000 bytes is cut at 2500.
    case Recording::CutInTheHeader:
        // The ASF header object's size stands at byte 16.
        bytes = good.size() > 24 ? good.left(qFromLittleEndian<qint64>(good.constData() + 16) / 2) : QByteArray();
        break;
    }
    QFile file(path);
    // The folder is made first, as opening a file does not create the folders above it. A short
    // write counts as a failure too, so no case runs on half a file.
    if (!QDir().mkpath(own) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes) != bytes.size())
        return {};
    return path;
}

void addRows()
{
    QTest::addColumn<int>("index");
    // The row carries an index and not the Case itself, so Case needs no registration as a
    // metatype.
    const QList<Case> all = cases();
    for (int i = 0; i < all.size(); ++i)
        QTest::addRow("%s", all[i].name) << i;
}

void addFolderRows()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<QString>("fileName");
    QTest::addRow("the user's WAV") << true << u"be.wav"_s;
    QTest::addRow("the user's WMA") << true << u"be.wma"_s;
    QTest::addRow("a WAV in the program folder") << false << u"be.wav"_s;
    QTest::addRow("the program folder's WMA") << false << u"be.wma"_s;
}

// Needs a current row made by addRows. A failed check returns from this function alone, so the
// caller has to look at the test's state before it uses outcome.
void run(const QString &folder, const QByteArray &good, const Send &send, Outcome &outcome)
{
    QFETCH(int, index);
    const Case shared = cases().at(index);
    const QString path = writeRecording(folder, shared, good);
    QVERIFY(!path.isEmpty());
    QStringList commands;
    for (const Step &step : shared.steps)
        commands.append(step.forRecording(path));
    const QList<int> statuses = send(commands);
    // Checked before the loop, which reads a status for every command.
    QCOMPARE(statuses.size(), commands.size());
    outcome = {};
    for (qsizetype i = 0; i < commands.size(); ++i) {
        const bool succeeded = statuses.at(i) == 0;
        QVERIFY2(succeeded == shared.steps.at(i).succeeds,
            qPrintable(commands.at(i) + u" gave "_s + QString::number(statuses.at(i))));
        // Failed commands change nothing: in the case with a second open under the alias, that
        // open fails and the first one still counts as open until the close.
        if (succeeded && commands.at(i).startsWith(u"open "_s))
            outcome.opened = outcome.leftOpen = true;
        if (succeeded && commands.at(i).startsWith(u"close "_s))
            outcome.leftOpen = false;
    }
}

} // namespace commandcases
