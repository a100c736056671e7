// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QString>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

// A small disk of its own for a test: a tmpfs mounted on a folder in a mount namespace of the test
// program's own, which nothing outside it sees and which goes with it, however it ends. Root makes the
// namespace directly; another user through a user namespace, where the system allows one.
class SmallDisk
{
public:
    // Once per program: false, with why, where the system allows no namespace of its own.
    static bool available(QString *why)
    {
        static const QString failure = enterOwnNamespace();
        *why = failure;
        return failure.isEmpty();
    }

    SmallDisk(const QString &folder, int kibibytes)
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0777";
        m_mounted = ::mount("elifba-test", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    // Fills the disk with a file of its own until no more than leaveFree bytes are free.
    void fill(qint64 leaveFree)
    {
        QFile filler(QDir(m_folder).filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray page(4096, 'x');
        while (free() > leaveFree && filler.write(page) == page.size()) { }
    }
    void empty() { QFile::remove(QDir(m_folder).filePath(QStringLiteral("filler"))); }
    bool setReadOnly(bool readOnly)
    {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount(nullptr, QFile::encodeName(m_folder).constData(), nullptr, flags, nullptr) == 0;
    }
    qint64 free() const { return QStorageInfo(m_folder).bytesAvailable(); }

private:
    static QString enterOwnNamespace()
    {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (uid != 0) {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                return QStringLiteral("no user namespace for this user");
            writeTo("/proc/self/setgroups", "deny");
            writeTo("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1");
            writeTo("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1");
        } else if (::unshare(CLONE_NEWNS) != 0) {
            return QStringLiteral("no mount namespace");
        }
        // Private, so that no mount made here reaches the system's namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("the mounts cannot be made private");
        return {};
    }
    static void writeTo(const char *path, const QByteArray &text)
    {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }

    QString m_folder;
    bool m_mounted = false;
};
