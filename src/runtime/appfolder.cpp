// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "appfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace runtime {
namespace {
// While non-empty, this wins over both the entered folder and the real one.
QString g_testFolder;
// The entered folder's name as a message shows it; empty while the program works from no folder.
QString g_enteredFolder;
const QString here = QStringLiteral(".");
} // namespace

#ifdef Q_OS_LINUX
QByteArray programFolderBytes()
{
    QByteArray target(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", target.data(), target.size());
    // readlink cuts a long path without an error, so a result that fills all 4096 bytes counts as
    // unreadable.
    if (length <= 0 || length >= target.size())
        return {};
    target.truncate(length);
    const qsizetype slash = target.lastIndexOf('/');
    // For "/elifba" the slash is at 0 and left(0) would be empty, hence the explicit root.
    return slash > 0 ? target.left(slash) : QByteArray("/");
}
#endif

QString applicationFolder()
{
    if (!g_testFolder.isEmpty())
        return g_testFolder;
    if (!g_enteredFolder.isEmpty())
        return here;
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

void enterApplicationFolder()
{
#ifdef Q_OS_LINUX
    const QByteArray folder = programFolderBytes();
    // A name that survives decoding and encoding byte for byte can stand in a path.
    if (folder.isEmpty() || QFile::encodeName(QFile::decodeName(folder)) == folder)
        return;
    // Set only after chdir succeeds, since applicationFolder() then answers "." for it.
    if (chdir(folder.constData()) == 0)
        g_enteredFolder = QFile::decodeName(folder);
#endif
}

QString shownPath(const QString &path)
{
    // With the separator in the test, "./a" matches but "../a" and ".a" do not.
    if (g_enteredFolder.isEmpty() || !path.startsWith(here + QDir::separator()))
        return path;
    // Only the dot is replaced: "./a" becomes the folder's name plus "/a".
    return g_enteredFolder + path.mid(here.size());
}

void setApplicationFolderForTest(const QString &folder)
{
    g_testFolder = folder;
}

} // namespace runtime
