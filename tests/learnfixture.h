// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "learn/letterset.h"

// The classic set as learning mode sees it, its letters alone.
LetterSetDescription classicSetDescription();
