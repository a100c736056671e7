// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

#include <chrono>
#include <optional>
#include <vector>

// A recorded name, from the raw take to a recording the drill plays as it is: the silence at both ends
// trimmed, the loudness levelled to the shipped set's, saved as 16-bit mono WAV. Plain samples, no device.
namespace voice {

// The shipped recordings' rate: a voice needs nothing above 11 kHz, and the files stay small (43 kB/s).
constexpr int sampleRate = 22050;
// A take stops at this length: a name is a second or two, a minute is a recording left running.
constexpr std::chrono::seconds longestTake { 60 };
// Silence left before and after the voice: enough for a soft start and the decay of the last sound.
constexpr std::chrono::milliseconds leadKept { 50 };
constexpr std::chrono::milliseconds tailKept { 80 };

struct Take
{
    std::vector<float> samples; // mono, -1 to 1
    int sampleRate = voice::sampleRate;
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

struct Prepared
{
    bool silent = false; // no voice in it: nothing to save
    bool quiet = false; // the voice was far below a good level: saved, but noise was raised with it
    bool clipped = false; // the input reached full scale: saved, but distorted
    Take take; // trimmed and levelled; empty when silent
};

// Input levels the meter and a take are judged by, in dB of full scale.
constexpr double clippingDb = -0.1;
constexpr double quietDb = -40.0; // the loudest 10 ms of a take below this: too quiet

// Trims, levels to targetDb (voicedLoudnessDb), and keeps the peaks below full scale.
Prepared prepareTake(const Take &raw, double targetDb);

// 16-bit PCM, mono, at the take's rate.
QByteArray encodeWav(const Take &take);
// A WAVE file of integer PCM (8, 16, 24 or 32 bits) or 32-bit float, mixed down to mono; none when the
// bytes are no such file.
std::optional<Take> decodeWav(const QByteArray &bytes);
// The file opens with an ASF header object whose size leaves room for the data object after it: what a
// WMA recording holds, checked without decoding it (which Windows alone does without further libraries).
bool looksLikeWma(const QByteArray &bytes);

} // namespace voice
