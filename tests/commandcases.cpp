// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandcases.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace commandcases {

QList<Case> cases()
{
    const QString open = u"open \"%1\" alias YeniSes"_s;
    // A file that cannot be played: the open fails, and it leaves nothing under the alias.
    const QList<Step> refused { { open, false }, { u"play YeniSes"_s, false }, { u"close Yenises"_s, false } };
    return {
        { "the drill's turns, twice", Recording::Good,
            { { u"close Yenises"_s, false }, { open, true }, { u"play YeniSes"_s, true }, { u"close Yenises"_s, true },
                { open, true }, { u"play YeniSes"_s, true }, { u"close Yenises"_s, true } } },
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
    };
}

QString writeRecording(const QString &folder, Recording recording, const QByteArray &good)
{
    const QString path = QDir::toNativeSeparators(QDir(folder).filePath(u"ses.wma"_s));
    QByteArray bytes;
    switch (recording) {
    case Recording::Missing:
        QFile::remove(path);
        return path;
    case Recording::Good:
        bytes = good;
        break;
    case Recording::Empty:
        break;
    case Recording::Text:
        bytes = "elif be te se cim ha\nthis is no recording at all\n";
        break;
    case Recording::RandomBytes: {
        bytes.resize(1 << 20);
        QRandomGenerator generator(1234);
        generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / qsizetype(sizeof(quint32)));
        break;
    }
    case Recording::CutInTheHeader:
        // The ASF header object's size stands at byte 16.
        bytes = good.size() > 24 ? good.left(qFromLittleEndian<qint64>(good.constData() + 16) / 2) : QByteArray();
        break;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

} // namespace commandcases
