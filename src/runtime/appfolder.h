// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace runtime {

// The folder that holds the program file, as the drill's paths begin: with the platform's separators and
// without a trailing one but for the root folder. "." once the program has entered a folder whose name
// is no text (see enterApplicationFolder).
QString applicationFolder();

// A folder whose name is no text in the system's encoding (a zip made on an old Windows, unpacked as it
// was) cannot be written into a path: the program then works inside it, and reaches its files by paths
// relative to it. Every other folder is left as it is. Called once at start, before the first path.
void enterApplicationFolder();

// A path of the drill's as a message shows it: one inside an entered folder with that folder's name in
// front, shown as well as it can be.
QString shownPath(const QString &path);

#ifdef Q_OS_LINUX
// The program file's folder as the file system names it, byte for byte, whatever folder the program works
// in; empty when it cannot be read.
QByteArray programFolderBytes();
#endif

// Tests point the drill at a temporary folder; an empty text restores the real one.
void setApplicationFolderForTest(const QString &folder);

} // namespace runtime
