// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filewrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("FileWrite", text);
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The cause of a failed write, found from the place itself, since Qt says it only in the system's
// words: what the learner can do something about (free the disk, fix a permission, move a folder)
// rather than "the file". systemError is errno right after the step that failed, where the system sets it.
QString writeFailureCause(
    const QString &path, qint64 size, QFileDevice::FileError error, int systemError, const QString &qtError)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (target.isDir())
        return tr("dosyanın yerinde bir klasör var: %1").arg(shown(path));
    if (!folder.exists()) {
        QFileInfo above = folder;
        while (!above.exists() && !above.isRoot() && above.absolutePath() != above.absoluteFilePath())
            above.setFile(above.absolutePath());
        if (above.exists() && !above.isDir())
            return tr("klasörün yerinde bir dosya var: %1").arg(shown(above.filePath()));
        return tr("klasör yok: %1").arg(shown(folder.filePath()));
    }
    if (!folder.isDir())
        return tr("klasörün yerinde bir dosya var: %1").arg(shown(folder.filePath()));
    const QStorageInfo disk(folder.filePath());
    if (systemError == EROFS || (disk.isValid() && disk.isReadOnly()))
        return tr("disk salt okunur: %1").arg(shown(folder.filePath()));
    if (error == QFileDevice::ResourceError || systemError == ENOSPC
        || (disk.isValid() && disk.bytesAvailable() < size))
        return tr("disk dolu: %1").arg(shown(folder.filePath()));
    // The system's answer first: root writes past the permission bits that QFileInfo reads, and only
    // the system knows of an immutable folder.
    if (systemError == EACCES || systemError == EPERM || !folder.isWritable()
        || (target.exists() && !target.isWritable()))
        return tr("yazma izni yok: %1").arg(shown(target.exists() ? path : folder.filePath()));
    return qtError.isEmpty() ? tr("yazılamıyor: %1").arg(shown(path)) : tr("%1: %2").arg(shown(path), qtError);
}

} // namespace

QString whyNotWritable(const QString &path)
{
    // A page written beside the target, and removed at once: the system's answer to it is the cause.
    QTemporaryFile probe(QFileInfo(path).absolutePath() + u"/.elifba-probe-XXXXXX"_s);
    const QByteArray page(4096, '\0');
    errno = 0;
    const bool written = probe.open() && probe.write(page) == page.size() && probe.flush();
    return writeFailureCause(path, page.size(), probe.error(), written ? 0 : errno, {});
}

FileWrite writeWholeFile(const QString &path, const QByteArray &bytes)
{
    // A device, a FIFO or a socket there (or a link to one) is not replaced: the rename of a commit would
    // put a plain file in its place, /dev/full or /dev/null among them for a user who may write in /dev.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir())
        return { false, tr("bir dosya değil: %1").arg(shown(path)) };
    QSaveFile file(path);
    const auto failed = [&](int systemError) {
        // The temporary file, if any, goes with `file`, never committed.
        return FileWrite { false,
            writeFailureCause(path, bytes.size(), file.error(), systemError, file.errorString()) };
    };
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failed(errno);
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError)
        return failed(errno);
    errno = 0;
    if (!file.commit())
        return failed(errno);
    return { true, {} };
}

FileRead readWholeFile(const QString &path, qint64 maxBytes)
{
    const auto notRead = [&](FileRead::Outcome outcome, const QString &cause) {
        return FileRead { outcome, {}, cause };
    };
    const auto notAFile = [&] { return notRead(FileRead::NotAFile, tr("bir dosya değil: %1").arg(shown(path))); };
    const auto tooLarge = [&] {
        return notRead(FileRead::TooLarge,
            tr("çok büyük bir dosya (%1 bayttan büyük): %2").arg(QString::number(maxBytes), shown(path)));
    };
    QFile file;
#ifdef Q_OS_UNIX
    // Opened without blocking, and only then looked at: a FIFO put there would block an ordinary open
    // until something writes into it, and a check before the open would miss one put there after it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            return notRead(FileRead::Missing, {});
        if (error == EACCES || error == EPERM)
            return notRead(FileRead::Failed, tr("okuma izni yok: %1").arg(shown(path)));
        return notRead(FileRead::Failed, tr("%1: %2").arg(shown(path), QString::fromLocal8Bit(std::strerror(error))));
    }
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return notAFile();
    }
    if (status.st_size > maxBytes) {
        ::close(fd);
        return tooLarge();
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return notRead(FileRead::Failed, tr("%1: %2").arg(shown(path), file.errorString()));
    }
#else
    const QFileInfo info(path);
    if (!info.exists())
        return notRead(FileRead::Missing, {});
    if (!info.isFile())
        return notAFile();
    if (info.size() > maxBytes)
        return tooLarge();
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!info.isReadable())
            return notRead(FileRead::Failed, tr("okuma izni yok: %1").arg(shown(path)));
        return notRead(FileRead::Failed, tr("%1: %2").arg(shown(path), file.errorString()));
    }
#endif
    // Read to one byte past the bound, whatever its size said: a file may grow while it is read.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return tooLarge();
    if (file.error() != QFileDevice::NoError)
        return notRead(FileRead::Failed, tr("%1: %2").arg(shown(path), file.errorString()));
    return { FileRead::Read, std::move(bytes), {} };
}
