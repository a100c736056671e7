// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The command-string interface the drill speaks its letter names through: one command text in, a
// status out, 0 on success.
class MultimediaCommands
{
public:
    virtual ~MultimediaCommands() = default;
    virtual int sendString(const QString &command) = 0;
};

// Accepts every command and plays nothing.
class SilentMultimedia final : public MultimediaCommands
{
public:
    int sendString(const QString &) override { return 0; }
};
