// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "progresscsv.h"

#include "filewrite.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// The column names, fixed: a teacher's sheet that reads them keeps working whatever the program's language.
const QStringList columns { QStringLiteral("harf"), QStringLiteral("biçim"), QStringLiteral("sorulan"),
    QStringLiteral("doğru"), QStringLiteral("yanlış"), QStringLiteral("ortanca süre (ms)"),
    QStringLiteral("son soruluş"), QStringLiteral("güç (%)"), QStringLiteral("hatırlama şimdi (%)"),
    QStringLiteral("hatırlama bir hafta sonra (%)") };
const QStringList answerColumns { QStringLiteral("zaman"), QStringLiteral("harf"), QStringLiteral("biçim"),
    QStringLiteral("öteki resimler"), QStringLiteral("doğru"), QStringLiteral("süre (ms)") };

QString percent(double share)
{
    return QString::number(std::lround(std::clamp(share, 0.0, 1.0) * 100));
}

QString localTime(const QDateTime &time)
{
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

// A text field as RFC 4180 quotes it. A field that a spreadsheet would take for a formula is led by an
// apostrophe, so that a name read from the learner's file can never run as one in the teacher's sheet.
QString textField(QString text)
{
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front()))
        text.prepend(u'\'');
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r')) {
        text.replace(u'"', QStringLiteral("\"\""));
        return u'"' + text + u'"';
    }
    return text;
}

QString line(const QStringList &fields)
{
    return fields.join(u',') + QStringLiteral("\r\n");
}

} // namespace

QByteArray progressCsv(const ProgressReport &report)
{
    QString table = line(columns);
    for (const LetterProgress &letter : report.letters) {
        const bool answered = letter.medianAnswerMs >= 0;
        // The strength and the recall now are one figure; the recall columns come last, so that a sheet
        // that reads the columns before them keeps working.
        table += line({ textField(letter.letter), textField(letter.form), QString::number(letter.asked),
            QString::number(letter.right), QString::number(letter.wrong),
            answered ? QString::number(letter.medianAnswerMs) : QString(), localTime(letter.lastAsked),
            percent(letter.strength), percent(letter.strength), percent(letter.recallInWeek) });
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + table.toUtf8();
}

FileWrite writeProgressCsv(const ProgressReport &report, const QString &path)
{
    return writeWholeFile(path, progressCsv(report));
}

QByteArray answersCsv(const QList<LoggedAnswer> &answers)
{
    QString table = line(answerColumns);
    for (const LoggedAnswer &answer : answers) {
        QStringList others;
        for (const QString &other : answer.others)
            others.append(other);
        table += line({ answer.at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            textField(answer.letter), textField(answer.form), textField(others.join(u' ')),
            answer.right ? QStringLiteral("1") : QStringLiteral("0"), QString::number(answer.answerMs) });
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + table.toUtf8();
}

FileWrite writeAnswersCsv(const QList<LoggedAnswer> &answers, const QString &path)
{
    return writeWholeFile(path, answersCsv(answers));
}

QString answersCsvPath(const QString &progressPath)
{
    const QFileInfo info(progressPath);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-cevaplar") + suffix);
}
