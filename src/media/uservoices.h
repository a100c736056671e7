// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "voicetake.h"

#include <QString>
#include <QStringList>

#include <functional>

// The user's own recordings: one folder of files named by letter name (NAME.wav, NAME.wma), which the
// drill looks in before the program folder. Every write is whole or not at all (writeWholeFile), so a kill
// or a full disk leaves the old file whole where it was. Errors come back as the text the teacher is told.
class UserVoices
{
public:
    // The file names a name's recording may have, in the order the drill looks for them.
    using FileNames = std::function<QStringList(const QString &name)>;

    UserVoices(QString folder, FileNames fileNames);

    const QString &folder() const { return m_folder; }
    // The user's own file that the drill plays for the name; empty when it plays the shipped one.
    QString ownFile(const QString &name) const;
    bool hasOwn(const QString &name) const { return !ownFile(name).isEmpty(); }

    // Saves the take as the name's WAV; the name's other own files go once it is written.
    QString save(const QString &name, const voice::Take &take) const;
    // Removes the name's own files: the drill plays the shipped one again.
    QString restore(const QString &name) const;

    struct Transfer
    {
        QStringList taken; // names
        QStringList left; // "file: why", for the teacher
        QString error; // the whole transfer failed: why
    };
    // Writes the own files of the names into TARGET/sesler.
    Transfer exportTo(const QString &target, const QStringList &names) const;
    // Takes, name by name, the recordings of a sesler folder (or of the sesler folder inside the one
    // given): files of known names that are WAV that decodes or WMA with a whole header.
    Transfer importFrom(const QString &source, const QStringList &names) const;

private:
    QString write(const QString &name, const QString &fileName, const QByteArray &bytes) const;

    QString m_folder;
    FileNames m_fileNames;
};
