// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Opens a web page in the desktop's browser; false when no browser could be started.
class Browser
{
public:
    virtual ~Browser() = default;
    virtual bool open(const QString &url) = 0;
};

class DesktopBrowser final : public Browser
{
public:
    bool open(const QString &url) override;
};

// The home page, fixed when the program is built.
QString homePageUrl();
