// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

// Opens files with the permissions of an ordinary user, even for root, for as long as it lives: root
// reads every file, so an unreadable file is only unreadable to someone else.
struct OrdinaryUser
{
    OrdinaryUser()
        : m_previous(geteuid() == 0 ? setfsuid(65534) : -1)
    { }
    ~OrdinaryUser()
    {
        if (m_previous >= 0)
            setfsuid(m_previous);
    }
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;
    int m_previous;
};
