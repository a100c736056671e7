// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <random>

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

// The same long run of draws every time, whatever the clock: for tests and benchmarks that need many
// ordinary draws without scripting each.
class FixedSeedRandom final : public RandomSource
{
public:
    void reseedFromClock() override { }
    float nextSingle() override { return std::uniform_real_distribution<float>(0.0f, 0.99999f)(m_engine); }

private:
    std::mt19937 m_engine { 20261231 };
};
