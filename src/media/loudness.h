// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

// The loudness of the voice alone, in dB of full scale: the mean power of the 20 ms windows within 20 dB
// of the loudest one, so that a long name and a short one of equal voice measure the same. The recordings
// tool evens the set with it, and the tests measure the decoded recordings with it.
double voicedLoudnessDb(const std::vector<float> &samples, int sampleRate);
