// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace runtime {

// The folder that holds the program file, with the platform's separators and without a trailing one
// but for the root folder.
QString applicationFolder();
// Tests point the drill at a temporary folder; an empty text restores the real one.
void setApplicationFolderForTest(const QString &folder);

} // namespace runtime
