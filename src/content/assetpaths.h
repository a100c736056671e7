// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "letters.h"

#include <QString>
#include <QStringList>

// Where the drill finds its pictures and recordings: folders beside the program, files by name.
namespace assets {

// The one path scheme: application folder, asset folder, file name, joined by the platform's separator.
// A folder text that already ends with one (the root folder) gets no second one.
QString assetPath(const QString &applicationFolder, const QString &assetFolder, const QString &fileName);

// A letter alone lies in resimler itself, a letter in another form in that form's folder of it.
QString letterPicturePath(const QString &applicationFolder, const QString &letterName);
QString letterPicturePath(const QString &applicationFolder, const QString &letterName, LetterForm form);
// The folder of a form's pictures inside resimler; empty for the letters alone.
QString letterFormFolder(LetterForm form);
QString rightAnswerPicturePath(const QString &applicationFolder);
QString wrongAnswerPicturePath(const QString &applicationFolder);
// The shipped recording of a name, beside the program.
QString letterRecordingPath(const QString &applicationFolder, const QString &letterName);
// A word's recording, in the folder kelimeler of sesler, by what it says (the word table's spoken form).
QString wordRecordingPath(const QString &applicationFolder, const QString &spokenForm);
// The font the words are drawn in, beside the program so that every platform draws them alike.
QString wordFontPath(const QString &applicationFolder);

// The folder of the user's own recordings: sesler in the user's data folder (QStandardPaths'
// AppDataLocation), with the platform's separators.
QString userRecordingFolder();
// The name of the recordings folder, as the user's data folder, an export and an import hold it.
QString recordingFolderName();
// The file names a name's recording may have in either folder, in the order they are looked for: an
// uncompressed WAV (what the program records, or a teacher copies in) before the shipped WMA.
QStringList recordingFileNames(const QString &letterName);
// The recording the drill plays for a name: the user's own first, then the program folder's; each folder
// by recordingFileNames. The shipped WMA's path when there is none at all, as ever.
QString findLetterRecording(const QString &applicationFolder, const QString &userFolder, const QString &letterName);

} // namespace assets
