// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The loudness the recording tool levelled the shipped set to, in dB of full scale (voicedLoudnessDb):
// a teacher's own recording is levelled to it, so that it sounds as loud as the names beside it.
double shippedLoudnessDb();
