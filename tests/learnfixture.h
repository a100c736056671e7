// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "learn/letterset.h"

// The classic question table as learning mode sees it: its 28 names in order of first use, its rows,
// and no look-alike groups.
LetterSetDescription classicSetDescription();
