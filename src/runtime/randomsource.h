// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// The forms runtime's random numbers: reseed from the clock, then draw uniform singles in [0, 1).
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual void reseedFromClock() = 0;
    virtual float nextSingle() = 0;
};

class ClockSeededRandom final : public RandomSource
{
public:
    ClockSeededRandom();
    // Mixes the clock into the state instead of replacing it, so two reseeds within one clock tick
    // still lead to independent draws.
    void reseedFromClock() override;
    float nextSingle() override;

    // For tests: the clock reading that the next reseeds use.
    void mixIn(std::uint64_t reading);

private:
    std::uint64_t next64();
    std::uint64_t m_state;
};
