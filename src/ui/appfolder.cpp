// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "appfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace runtime {
namespace {
// While this is not empty it replaces the program's own folder, and is returned exactly as set,
// with no conversion of separators.
QString g_testFolder;
}

QString applicationFolder()
{
    return g_testFolder.isEmpty() ? QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) : g_testFolder;
}

void setApplicationFolderForTest(const QString &folder)
{
    g_testFolder = folder;
}

} // namespace runtime
