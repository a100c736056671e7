// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Includes downwards, by folder and beside itself, as a layer may.
#pragma once
#include "../learn/schedule.h"
#include "learn/plan.h"
