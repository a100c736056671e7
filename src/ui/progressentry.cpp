// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "progressentry.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Form1", text);
}

// A plain summary: the letters asked so far, with their right and wrong answers and strength.
QString summary(const ProgressReport &report)
{
    QStringList lines;
    for (const LetterProgress &letter : report.letters) {
        if (letter.asked == 0)
            continue;
        lines.append(tr("%1 (%2): %3 doğru, %4 yanlış, güç %5 %")
                         .arg(letter.letter, letter.form)
                         .arg(letter.right)
                         .arg(letter.wrong)
                         .arg(qRound(letter.strength * 100)));
    }
    return lines.isEmpty() ? tr("Henüz öğrenme kipinde cevap verilmedi.") : lines.join(u'\n');
}

} // namespace

void openProgressWindow(
    QWidget *parent, ProgressReport report, std::function<void()> reset, std::function<ProgressReport()> reload)
{
    QMessageBox box(QMessageBox::Information, tr("İlerleme"), summary(report), QMessageBox::Close, parent);
    box.setObjectName(QStringLiteral("ProgressWindow"));
    QPushButton *forget = box.addButton(tr("Sıfırla"), QMessageBox::DestructiveRole);
    box.exec();
    if (box.clickedButton() != forget)
        return;
    if (QMessageBox::question(parent, tr("Sıfırla"), tr("Öğrenilen her şey unutulsun mu?")) != QMessageBox::Yes)
        return;
    reset();
    openProgressWindow(parent, reload(), reset, reload);
}
