// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "progresscsv.h"

#include "filewrite.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// The column names, fixed: a teacher's sheet that reads them keeps working whatever the program's language.
const QStringList columns { QStringLiteral("harf"), QStringLiteral("biçim"), QStringLiteral("sorulan"),
    QStringLiteral("doğru"), QStringLiteral("yanlış"), QStringLiteral("ortanca süre (ms)"),
    QStringLiteral("son soruluş"), QStringLiteral("güç (%)") };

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
        table += line({ textField(letter.letter), textField(letter.form), QString::number(letter.asked),
            QString::number(letter.right), QString::number(letter.wrong),
            answered ? QString::number(letter.medianAnswerMs) : QString(),
            letter.lastAsked.isValid() ? letter.lastAsked.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                       : QString(),
            QString::number(std::lround(std::clamp(letter.strength, 0.0, 1.0) * 100)) });
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + table.toUtf8();
}

FileWrite writeProgressCsv(const ProgressReport &report, const QString &path)
{
    return writeWholeFile(path, progressCsv(report));
}
