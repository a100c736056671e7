// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one wrong include: the ground floor reaching up into the windows.
#pragma once
#include "schedule.h"
#include "ui/window.h"
