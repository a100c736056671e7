// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "notice.h"

#include "failure.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstdio>

namespace runtime {
namespace {

NoticeSink g_noticeSink;
QPointer<QMessageBox> g_openNotice; // the box on the screen, which later notices join

void openNotice(QWidget *window, const QString &message)
{
    if (g_openNotice) {
        if (!g_openNotice->text().split(QStringLiteral("\n\n")).contains(message))
            g_openNotice->setText(g_openNotice->text() + u"\n\n" + message);
    } else {
        auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Elifba"), message, QMessageBox::Ok, window);
        box->setObjectName(QStringLiteral("Notice"));
        // Not modal: a modal box would hold back the close of every window under it.
        box->setWindowModality(Qt::NonModal);
        box->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, box, &QObject::deleteLater);
        g_openNotice = box;
    }
    g_openNotice->show();
    g_openNotice->raise();
    g_openNotice->activateWindow();
}

} // namespace

void setNoticeSink(NoticeSink sink)
{
    g_noticeSink = std::move(sink);
}

void showNotice(QWidget *window, const QString &message)
{
    // Also for whoever started the program from a terminal, and for a notice that comes as the program ends.
    std::fprintf(stderr, "elifba: %s\n", QString(message).replace(u'\n', u' ').toUtf8().constData());
    if (g_noticeSink) {
        g_noticeSink(message);
        return;
    }
    // Opened from the event loop, once the handler that raised it (a hand-over, a write under a lock) is done.
    QTimer::singleShot(0, qApp, [window = QPointer<QWidget>(window), message] {
        if (!hasEnded())
            openNotice(window, message);
    });
}

} // namespace runtime
