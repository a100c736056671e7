// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assetpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace assets {
namespace {
const QString pictureFolder = QStringLiteral("resimler");
const QString recordingFolder = QStringLiteral("sesler");
} // namespace

QString assetPath(const QString &applicationFolder, const QString &assetFolder, const QString &fileName)
{
    // The platform's own separator: the Windows multimedia interface reads the recording's path as it is.
    const QChar separator = QDir::separator();
    QString path = applicationFolder;
    if (!path.endsWith(separator))
        path += separator;
    return path + assetFolder + separator + fileName;
}

QString letterPicturePath(const QString &applicationFolder, const QString &letterName)
{
    return assetPath(applicationFolder, pictureFolder, letterName + u".bmp");
}

QString letterFormFolder(LetterForm form)
{
    return formDefinition(form).folder.toString();
}

QString letterPicturePath(const QString &applicationFolder, const QString &letterName, LetterForm form)
{
    if (form == LetterForm::Alone)
        return letterPicturePath(applicationFolder, letterName);
    return assetPath(
        applicationFolder, pictureFolder, letterFormFolder(form) + QDir::separator() + letterName + u".bmp");
}

QString rightAnswerPicturePath(const QString &applicationFolder)
{
    return assetPath(applicationFolder, pictureFolder, QStringLiteral("doğru.bmp"));
}

QString wrongAnswerPicturePath(const QString &applicationFolder)
{
    return assetPath(applicationFolder, pictureFolder, QStringLiteral("yanlış.bmp"));
}

QString letterRecordingPath(const QString &applicationFolder, const QString &letterName)
{
    return assetPath(applicationFolder, recordingFolder, letterName + u".wma");
}

QString wordRecordingPath(const QString &applicationFolder, const QString &spokenForm)
{
    return assetPath(applicationFolder,
        recordingFolder + QDir::separator() + QStringLiteral(ELIFBA_WORD_RECORDING_FOLDER), spokenForm + u".wma");
}

QString wordFontPath(const QString &applicationFolder)
{
    return assetPath(applicationFolder, QStringLiteral(ELIFBA_WORD_FONT_FOLDER), QStringLiteral(ELIFBA_WORD_FONT_FILE));
}

QString userRecordingFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir::toNativeSeparators(data + u'/' + recordingFolder);
}

QString recordingFolderName()
{
    return recordingFolder;
}

QStringList recordingFileNames(const QString &letterName)
{
    return { letterName + u".wav", letterName + u".wma" };
}

QString findLetterRecording(const QString &applicationFolder, const QString &userFolder, const QString &letterName)
{
    // Looked up by name at every turn (a few stats, no open): a recording made or taken back a moment
    // ago is heard at the name's next turn.
    const QChar separator = QDir::separator();
    const QStringList names = recordingFileNames(letterName);
    if (!userFolder.isEmpty()) {
        for (const QString &name : names) {
            const QString path = userFolder + separator + name;
            if (QFileInfo(path).isFile())
                return path;
        }
    }
    // The shipped set is WMA alone: a WAV beside it is one a teacher put there by hand.
    const QString ownWav = assetPath(applicationFolder, recordingFolder, names.first());
    if (QFileInfo(ownWav).isFile())
        return ownWav;
    return letterRecordingPath(applicationFolder, letterName);
}

} // namespace assets
