#include "homepage.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopBrowser::open(const QString &url)
{
    return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

QString homePageUrl()
{
    return QStringLiteral(ELIFBA_HOMEPAGE_URL);
}
