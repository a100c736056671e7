// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "notice.h"

#include <QMessageBox>

namespace runtime {
namespace {
NoticeSink g_noticeSink;
}

void setNoticeSink(NoticeSink sink)
{
    g_noticeSink = std::move(sink);
}

void showNotice(QWidget *window, const QString &message)
{
    if (g_noticeSink)
        g_noticeSink(message);
    else
        QMessageBox::warning(window, QStringLiteral("Elifba"), message);
}

} // namespace runtime
