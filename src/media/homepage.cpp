// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "homepage.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopBrowser::open(const QString &url)
{
    // Strict parsing leaves a malformed address invalid instead of repairing it, and openUrl then
    // returns false.
    return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

QString homePageUrl()
{
    return QStringLiteral(ELIFBA_HOMEPAGE_URL);
}
