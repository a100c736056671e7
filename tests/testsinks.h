// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "media/commandlayer.h"

#include <gst/gst.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// What one test sink saw, and a state change it is to stick in, as a sink waiting on a frozen sound
// server does. Written on GStreamer's threads and the sound thread, read by the test.
class SinkRecord
{
public:
    SinkRecord(std::optional<GstStateChange> stickAt, bool keepSamples);
    SinkRecord(const SinkRecord &) = delete;
    SinkRecord &operator=(const SinkRecord &) = delete;
    ~SinkRecord();

    std::atomic<qint64> frames { 0 };
    std::atomic<int> rate { 0 };
    std::atomic<int> ends { 0 };
    std::atomic<int> state { GST_STATE_NULL };
    std::atomic<bool> released { false };

    double seconds() const { return rate ? double(frames) / rate : 0.0; }
    // The first channel's samples, when the sink keeps them.
    std::vector<float> samples();

    // Posts the message that a PulseAudio sink posts when the desktop asks its stream to pause or allows
    // it to play again.
    void requestState(GstState wanted);
    bool stuck();
    void letGo();

    // The sink's own side.
    void attach(GstElement *element) { g_weak_ref_set(&m_element, element); }
    // Called in the sink's every state change, before it is made.
    void enter(GstStateChange transition);
    void take(GstBuffer *buffer, int channels);

private:
    const std::optional<GstStateChange> m_stickAt;
    const bool m_keepSamples;
    GWeakRef m_element;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stuck = false;
    bool m_letGo = false;
    std::vector<float> m_samples;
};

// Makes the test sinks, one for every pipeline a command layer builds, and keeps what each of them saw:
// each takes 32-bit float samples and counts them, notes the end of the stream, its state changes and the
// moment its pipeline lets it go.
class TestSinks
{
public:
    TestSinks() = default;
    TestSinks(const TestSinks &) = delete;
    TestSinks &operator=(const TestSinks &) = delete;
    // A layer that took longer than its shutdown limit has left its sound thread to let the pipelines go
    // later; their sinks write here until then, so the records outlive every pipeline that is let go.
    ~TestSinks();

    enum Option {
        RealTime = 1, // takes the samples as a sound card does; otherwise as fast as they decode
        KeepSamples = 2, // keeps the first channel's samples
    };
    // options: a combination of Option. stickAt: a state change to stick in.
    CommandLayer::SinkFactory factory(int options = 0, std::optional<GstStateChange> stickAt = {});
    GstElement *make(int options = 0, std::optional<GstStateChange> stickAt = {});

    int built();
    // The latest pipeline's sink; one that saw nothing until the first is built.
    SinkRecord &last();
    bool allReleased();

private:
    std::mutex m_mutex;
    SinkRecord m_none { std::nullopt, false };
    std::vector<std::unique_ptr<SinkRecord>> m_made;
};
