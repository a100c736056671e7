// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// Checked whole-file writes and reads, for every file that learning mode keeps or exports.

// A write of a whole file. The bytes go to a temporary file beside the target (QSaveFile), which is
// flushed and checked before it replaces the target: QSaveFile buffers, so its write() says nothing of
// the disk, and a commit after a failed flush would put a file cut short by a full disk in the
// target's place. On any failure the target stays exactly as it was and the temporary file is removed.
// Only a file is replaced: a device, FIFO or socket at path (or a link to one) is refused.
struct FileWrite
{
    bool written = false;
    // Why not, for the learner, naming the place: "disk dolu: /home/…"; empty when written.
    QString cause;
    explicit operator bool() const { return written; }
};

FileWrite writeWholeFile(const QString &path, const QByteArray &bytes);
// Why a file cannot be written at path, as writeWholeFile says it, where something else failed first
// (a folder that cannot be made, a lock file that cannot be created).
QString whyNotWritable(const QString &path);

// A read of a whole file that is a regular file of at most maxBytes. Anything else (a FIFO, a device,
// a link to one, a folder, a larger file) is not read at all, and opening it never blocks.
struct FileRead
{
    enum Outcome { Read, Missing, NotAFile, TooLarge, Failed };
    Outcome outcome = Missing;
    QByteArray bytes;
    // Why it was not read (NotAFile, TooLarge, Failed), for the learner, naming the place.
    QString cause;
};

FileRead readWholeFile(const QString &path, qint64 maxBytes);
