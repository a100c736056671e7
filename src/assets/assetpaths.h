// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Where the drill finds its pictures and recordings: folders beside the program, files by name.
namespace assets {

// The one path scheme: application folder, asset folder, file name, joined by the platform's separator.
// A folder text that already ends with one (the root folder) gets no second one.
QString assetPath(const QString &applicationFolder, const QString &assetFolder, const QString &fileName);

QString letterPicturePath(const QString &applicationFolder, const QString &letterName);
QString rightAnswerPicturePath(const QString &applicationFolder);
QString wrongAnswerPicturePath(const QString &applicationFolder);
QString letterRecordingPath(const QString &applicationFolder, const QString &letterName);

} // namespace assets
