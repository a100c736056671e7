// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ordinaryuser.h"
#include "smalldisk.h"

#include <QDir>
#include <QFile>
#include <QMetaType>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

// The faults of a learner's disk that a write of a whole file meets, each on a folder that already
// holds the old file: for the tests of everything learning mode writes.
enum class WriteFault { FullDisk, OnePageFree, ReadOnlyDisk, NoPermission, FolderInTheWay };
Q_DECLARE_METATYPE(WriteFault)

// The table's rows, with the words the cause must be told in.
inline void addWriteFaults(bool withFolderInTheWay)
{
    QTest::addColumn<WriteFault>("fault");
    QTest::addColumn<QString>("cause");
    QTest::addRow("a full disk") << WriteFault::FullDisk << QStringLiteral("disk dolu");
    QTest::addRow("one page free") << WriteFault::OnePageFree << QStringLiteral("disk dolu");
    QTest::addRow("a read-only disk") << WriteFault::ReadOnlyDisk << QStringLiteral("disk salt okunur");
    QTest::addRow("no permission") << WriteFault::NoPermission << QStringLiteral("yazma izni yok");
    if (withFolderInTheWay)
        QTest::addRow("a folder in the way")
            << WriteFault::FolderInTheWay << QStringLiteral("dosyanın yerinde bir klasör var");
}

class FaultyFolder
{
public:
    // The folder, on a small disk of its own where the fault needs one; skipped where none can be had.
    explicit FaultyFolder(WriteFault fault)
        : m_fault(fault)
    {
        // Open to everyone, so that the ordinary user of the permission fault reaches the folder.
        QFile::setPermissions(m_root.path(),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                | QFile::ReadOther | QFile::ExeOther);
        if (fault == WriteFault::FullDisk || fault == WriteFault::OnePageFree || fault == WriteFault::ReadOnlyDisk) {
            QString why;
            if (!SmallDisk::available(&why))
                m_skip = QStringLiteral("no disk of the test's own: ") + why;
            else if (m_disk = std::make_unique<SmallDisk>(folder(), 256); !m_disk->isMounted())
                m_skip = QStringLiteral("a tmpfs cannot be mounted here");
        } else {
            QDir().mkpath(folder());
        }
    }
    ~FaultyFolder() { lift(); }
    FaultyFolder(const FaultyFolder &) = delete;
    FaultyFolder &operator=(const FaultyFolder &) = delete;

    QString skipped() const { return m_skip; }
    QString folder() const { return m_root.filePath(QStringLiteral("data")); }
    QString filePath(const QString &name) const { return QDir(folder()).filePath(name); }

    // Once the old file is there: the fault, until lift(). False if it could not be made.
    bool apply(const QString &name)
    {
        switch (m_fault) {
        case WriteFault::FullDisk:
            m_disk->fill(0);
            return m_disk->free() == 0;
        case WriteFault::OnePageFree:
            m_disk->fill(4096);
            return m_disk->free() == 4096;
        case WriteFault::ReadOnlyDisk:
            return m_disk->setReadOnly(true);
        case WriteFault::NoPermission:
            QFile::setPermissions(folder(),
                QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                    | QFile::ExeOther);
            m_user.emplace(); // root writes past permissions
            return true;
        case WriteFault::FolderInTheWay:
            QFile::remove(filePath(name));
            return QDir().mkpath(filePath(name));
        }
        return false;
    }
    void lift()
    {
        m_user.reset();
        if (m_disk) {
            m_disk->setReadOnly(false);
            m_disk->empty();
        }
        QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Files in the folder other than the ones named: a temporary file left behind.
    QStringList othersThan(const QStringList &names) const
    {
        QStringList others = QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
        others.removeOne(QStringLiteral("filler"));
        for (const QString &name : names)
            others.removeOne(name);
        return others;
    }

private:
    WriteFault m_fault;
    QTemporaryDir m_root;
    std::unique_ptr<SmallDisk> m_disk;
    std::optional<OrdinaryUser> m_user;
    QString m_skip;
};
