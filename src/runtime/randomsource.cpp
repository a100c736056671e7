// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "randomsource.h"

#include <chrono>

namespace {

std::uint64_t clockReading()
{
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())
        ^ static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The finaliser of SplitMix64: a bijection that spreads every input bit over the whole word.
std::uint64_t mix(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace

ClockSeededRandom::ClockSeededRandom()
    : m_state(mix(clockReading()))
{ }

void ClockSeededRandom::reseedFromClock()
{
    mixIn(clockReading());
}

void ClockSeededRandom::mixIn(std::uint64_t reading)
{
    m_state = mix(m_state ^ mix(reading));
}

std::uint64_t ClockSeededRandom::next64()
{
    m_state += 0x9e3779b97f4a7c15ULL;
    return mix(m_state);
}

float ClockSeededRandom::nextSingle()
{
    // The top 24 bits fill a single's significand exactly: values k / 2^24, the largest 1 - 2^-24.
    return static_cast<float>(next64() >> 40) * 0x1p-24f;
}
