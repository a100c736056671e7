// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "uservoices.h"

#include "learn/filewrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Keeps the user's recordings as files in one folder and moves them to and from other folders. The
// file-name function given at construction decides which files belong to a name and which is found
// first, so lookup, saving, removal and import all go through it. Saving and importing share one
// write path, which puts the new file down before it removes the name's other files. A transfer
// lists single files it had to pass over and goes on, but stops at the first write that fails;
// what was taken before then stays.
QString tr(const char *text)
{
    return QCoreApplication::translate("Sesler", text);
}

const QString recordingFolder = QStringLiteral("sesler");
// A recording of a name is seconds long; a file far beyond a minute of WAV is none of ours.
constexpr qint64 largestRecording = 64 * 1024 * 1024;

// Whole or not at all; else why not, naming the cause and the place.
QString writeWhole(const QString &path, const QByteArray &bytes)
{
    const FileWrite written = writeWholeFile(path, bytes);
    return written ? QString() : tr("Kayıt yazılamadı: %1").arg(written.cause);
}

QString folderFailure(const QString &folder)
{
    return tr("Kayıt yazılamadı: %1").arg(whyNotWritable(QDir(folder).filePath(QStringLiteral("kayit"))));
}

} // namespace

UserVoices::UserVoices(QString folder, FileNames fileNames)
    : m_folder(std::move(folder))
    , m_fileNames(std::move(fileNames))
{ }

// The first existing file in the order of m_fileNames wins; a folder that happens to bear such a
// name is passed over.
QString UserVoices::ownFile(const QString &name) const
{
    for (const QString &file : m_fileNames(name)) {
        const QString path = QDir(m_folder).filePath(file);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString UserVoices::write(const QString &name, const QString &fileName, const QByteArray &bytes) const
{
    if (!QDir().mkpath(m_folder))
        return folderFailure(m_folder);
    if (QString error = writeWhole(QDir(m_folder).filePath(fileName), bytes); !error.isEmpty())
        return error;
    // The new file is whole: the name's other files, which the drill might look for first, go.
    for (const QString &other : m_fileNames(name)) {
        // The comparison is exact, so fileName must be spelled as m_fileNames spells it. On a file
        // system that ignores case, another spelling would make this loop remove the file just
        // written.
        if (other != fileName)
            QFile::remove(QDir(m_folder).filePath(other));
    }
    return {};
}

// The list of file names must not be empty, and its first entry must be the WAV one, since the
// bytes written are WAV.
QString UserVoices::save(const QString &name, const voice::Take &take) const
{
    return write(name, m_fileNames(name).first(), voice::encodeWav(take));
}

// A missing file counts as removed, so restoring a name without recordings succeeds. The first
// file that cannot be removed ends the loop; those removed before it stay gone.
QString UserVoices::restore(const QString &name) const
{
    for (const QString &file : m_fileNames(name)) {
        const QString path = QDir(m_folder).filePath(file);
        if (QFileInfo::exists(path) && !QFile::remove(path))
            return tr("%1 silinemedi.").arg(QDir::toNativeSeparators(path));
    }
    return {};
}

UserVoices::Transfer UserVoices::exportTo(const QString &target, const QStringList &names) const
{
    Transfer transfer;
    const QString folder = QDir(target).filePath(recordingFolder);
    if (!QDir().mkpath(folder)) {
        transfer.error = folderFailure(folder);
        return transfer;
    }
    for (const QString &name : names) {
        const QString own = ownFile(name);
        // A name without a recording of its own is no failure: it appears in neither taken nor
        // left.
        if (own.isEmpty())
            continue;
        const FileRead read = readWholeFile(own, largestRecording);
        if (read.outcome != FileRead::Read) {
            transfer.left.append(tr("%1: okunamadı").arg(QFileInfo(own).fileName()));
            continue;
        }
        const QString error = writeWhole(QDir(folder).filePath(QFileInfo(own).fileName()), read.bytes);
        if (!error.isEmpty()) {
            transfer.error = error; // a full disk or a folder that cannot be written: the rest fails as well
            return transfer;
        }
        transfer.taken.append(name);
    }
    return transfer;
}

UserVoices::Transfer UserVoices::importFrom(const QString &source, const QStringList &names) const
{
    Transfer transfer;
    QDir folder(source);
    // Given a stick's top folder that holds a sesler folder, the import reads the inner one; a
    // folder itself called sesler is read as it is.
    if (folder.dirName() != recordingFolder && folder.exists(recordingFolder))
        folder.cd(recordingFolder);
    if (!folder.exists()) {
        transfer.error = tr("%1 klasörü bulunamadı.").arg(QDir::toNativeSeparators(source));
        return transfer;
    }
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : files) {
        const QString name = info.completeBaseName();
        const QString fileName = info.fileName();
        // The name must match exactly, but the whole file name is compared without case, so
        // NAME.WAV is accepted for NAME.wav. An unknown name gives an empty list and falls out
        // below.
        const QStringList known = names.contains(name) ? m_fileNames(name) : QStringList();
        const auto wanted = std::find_if(known.begin(), known.end(),
            [&fileName](const QString &file) { return file.compare(fileName, Qt::CaseInsensitive) == 0; });
        if (wanted == known.end()) {
            transfer.left.append(tr("%1: bilinmeyen ad").arg(fileName));
            continue;
        }
        // Never blocks on what is no file (a FIFO put there), nor reads more than a recording holds.
        const FileRead read = readWholeFile(info.filePath(), largestRecording);
        if (read.outcome != FileRead::Read) {
            transfer.left.append(tr("%1: okunamadı").arg(fileName));
            continue;
        }
        const QByteArray &bytes = read.bytes;
        const bool isWav = wanted->endsWith(u".wav");
        const auto decoded = isWav ? voice::decodeWav(bytes) : std::nullopt;
        // A WAV that decodes to no samples is refused too, as it would replace a recording with
        // nothing.
        const bool playable = isWav ? decoded && decoded->seconds() > 0 : voice::looksLikeWma(bytes);
        if (!playable) {
            transfer.left.append(tr("%1: ses dosyası değil ya da bozuk").arg(fileName));
            continue;
        }
        // Written under the known spelling, not the source's, and with the source's bytes
        // unchanged.
        if (const QString error = write(name, *wanted, bytes); !error.isEmpty()) {
            transfer.error = error;
            return transfer;
        }
        transfer.taken.append(name);
    }
    return transfer;
}
