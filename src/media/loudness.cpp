// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr double windowSeconds = 0.020;
// A window this far below the loudest one of a name is silence or breath, not voice.
constexpr double voicedRangeDb = 20.0;
// What nothing at all measures: no window, or silence throughout.
constexpr double silentPower = 1e-18;

} // namespace

double voicedLoudnessDb(const std::vector<float> &samples, int sampleRate)
{
    const auto window = std::size_t(windowSeconds * sampleRate);
    std::vector<double> powers;
    for (std::size_t at = 0; window && at + window <= samples.size(); at += window) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i)
            sum += double(samples[i]) * samples[i];
        powers.push_back(sum / double(window));
    }
    if (powers.empty())
        return 10.0 * std::log10(silentPower);
    const double loudest = *std::max_element(powers.begin(), powers.end());
    const double floor = loudest * std::pow(10.0, -voicedRangeDb / 10.0);
    double sum = 0;
    int count = 0;
    for (double power : powers) {
        if (power >= floor) {
            sum += power;
            ++count;
        }
    }
    return 10.0 * std::log10(std::max(sum / count, silentPower));
}
