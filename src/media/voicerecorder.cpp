// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The interface's signals (moc) live here, whichever platform's recorder is built.
#include "voicerecorder.h"
