// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "voicetake.h"

#include "loudness.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace voice {
namespace {

// Turns a raw take into one fit to play beside other recordings, and converts takes to and from
// WAV bytes. Preparation measures the power of short windows, decides from their spread whether
// there is a voice at all, trims to the voiced part, fades the ends, then applies one gain and a
// soft limiter. The order counts: clipping is judged on the raw samples, and loudness on what is
// left after the trim and fade. Samples are mono floats with full scale at 1.0; the decoder mixes
// several channels down to that.
constexpr double windowSeconds = 0.010;
constexpr double fadeSeconds = 0.005;
// A take whose loudest window is below this is silence, whatever the spread.
constexpr double silenceDb = -55.0;
// Voice stands at least this far above the take's quiet floor; steady noise does not.
constexpr double voiceAboveFloorDb = 8.0;
// The trim keeps the voice down to this far below its loudest window.
constexpr double voiceRangeDb = 30.0;
// Peaks above this are bent softly towards full scale rather than cut.
constexpr float limiterKnee = 0.90f;

// The lower bound keeps digital silence finite: a power of 0 gives -120 dB instead of minus
// infinity.
double powerDb(double power)
{
    return 10.0 * std::log10(std::max(power, 1e-12));
}

// Entry k covers the samples from k * window on; a remainder shorter than a window is left out. A
// window of 0 gives an empty list, where the loop would otherwise never advance.
std::vector<double> windowPowersDb(const std::vector<float> &samples, std::size_t window)
{
    std::vector<double> powers;
    for (std::size_t at = 0; window && at + window <= samples.size(); at += window) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i)
            sum += double(samples[i]) * samples[i];
        powers.push_back(powerDb(sum / double(window)));
    }
    return powers;
}

float limited(float sample)
{
    const float size = std::abs(sample);
    if (size <= limiterKnee)
        return sample;
    const float room = 1.0f - limiterKnee;
    const float bent = limiterKnee + room * std::tanh((size - limiterKnee) / room);
    return std::copysign(std::min(bent, 0.999f), sample);
}

} // namespace

Prepared prepareTake(const Take &raw, double targetDb)
{
    Prepared prepared;
    const auto window = std::size_t(windowSeconds * raw.sampleRate);
    const std::vector<double> powers = windowPowersDb(raw.samples, window);
    if (powers.empty()) {
        // Less than one whole window was recorded, so there is nothing to measure.
        prepared.silent = true;
        return prepared;
    }
    std::vector<double> sorted = powers;
    // Works on a copy, because the trim below needs the powers in time order. With 100 windows the
    // floor is the 11th quietest; with fewer than 10 it is the quietest.
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 10), sorted.end());
    const double floor = sorted[sorted.size() / 10];
    const double loudest = *std::max_element(powers.begin(), powers.end());
    if (loudest < silenceDb || loudest - floor < voiceAboveFloorDb) {
        prepared.silent = true;
        return prepared;
    }
    prepared.quiet = loudest < quietDb;
    const float clipLevel = float(std::pow(10.0, clippingDb / 20.0));
    prepared.clipped = std::any_of(
        raw.samples.begin(), raw.samples.end(), [clipLevel](float s) { return std::abs(s) >= clipLevel; });

    // With the loudest window at -20 dB and the floor at -60, the threshold is max(-50, -52) =
    // -50; with a floor of -45 it rises to -37. The spread check above keeps it no higher than the
    // loudest window, so both searches below find one.
    const double threshold = std::max(loudest - voiceRangeDb, floor + voiceAboveFloorDb);
    const auto voiced = [threshold](double power) { return power >= threshold; };
    const auto first = std::size_t(std::find_if(powers.begin(), powers.end(), voiced) - powers.begin());
    // The distance from a reverse iterator to rend is the index plus one: if window 6 of 10 is the
    // last voiced, it is 7, and the subtraction gives 6.
    const auto last = std::size_t(powers.rend() - std::find_if(powers.rbegin(), powers.rend(), voiced)) - 1;
    const auto lead = std::size_t(std::chrono::duration<double>(leadKept).count() * raw.sampleRate);
    const auto tail = std::size_t(std::chrono::duration<double>(tailKept).count() * raw.sampleRate);
    // The sizes are unsigned, so a voice that starts within the lead must be caught before the
    // subtraction wraps.
    const std::size_t begin = first * window > lead ? first * window - lead : 0;
    const std::size_t end = std::min(raw.samples.size(), (last + 1) * window + tail);

    Take &take = prepared.take;
    take.sampleRate = raw.sampleRate;
    take.samples.assign(raw.samples.begin() + long(begin), raw.samples.begin() + long(end));
    // At most half the take, so that the two ramps never overlap; at 16000 Hz a fade is 80
    // samples.
    const std::size_t fade = std::min(std::size_t(fadeSeconds * take.sampleRate), take.samples.size() / 2);
    for (std::size_t i = 0; i < fade; ++i) {
        const float gain = float(i) / float(fade);
        take.samples[i] *= gain;
        take.samples[take.samples.size() - 1 - i] *= gain;
    }
    // A take measured at -32 dB with a target of -20 needs 12 dB, a factor of about 3.98. Peaks
    // this lifts over the knee are bent by the limiter.
    const float gain = float(std::pow(10.0, (targetDb - voicedLoudnessDb(take.samples, take.sampleRate)) / 20.0));
    for (float &sample : take.samples)
        sample = limited(sample * gain);
    return prepared;
}

QByteArray encodeWav(const Take &take)
{
    const auto dataSize = quint32(take.samples.size() * 2);
    // The buffer starts uninitialised, so the header writes below must add up to exactly 44 bytes.
    QByteArray bytes(44 + qsizetype(dataSize), Qt::Uninitialized);
    char *out = bytes.data();
    auto put = [&out](const char *text, std::size_t size) {
        std::memcpy(out, text, size);
        out += size;
    };
    auto put16 = [&out](quint16 value) {
        qToLittleEndian(value, out);
        out += 2;
    };
    auto put32 = [&out](quint32 value) {
        qToLittleEndian(value, out);
        out += 4;
    };
    put("RIFF", 4);
    // Counts all that follows this field: 16000 samples make 32000 data bytes, 32036 here and a
    // file of 32044.
    put32(36 + dataSize);
    put("WAVEfmt ", 8);
    put32(16);
    put16(1); // integer PCM
    put16(1); // mono
    put32(quint32(take.sampleRate));
    put32(quint32(take.sampleRate) * 2);
    put16(2);
    put16(16);
    put("data", 4);
    put32(dataSize);
    for (float sample : take.samples) {
        // The clamp keeps a sample beyond full scale from wrapping round to the opposite sign.
        put16(quint16(qint16(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f))));
    }
    return bytes;
}

// Walks the chunks until the first data chunk, which ends the search either way. The format chunk
// has to come before it: without one the format is still 0 and the data is refused.
std::optional<Take> decodeWav(const QByteArray &bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    const char *data = bytes.constData();
    quint16 format = 0, channels = 0, bits = 0;
    quint32 rate = 0;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        // A declared size beyond the end is cut to the bytes present, so a truncated file still
        // yields the frames it holds.
        const qsizetype size = std::min<qsizetype>(qFromLittleEndian<quint32>(data + at + 4), bytes.size() - at - 8);
        const qsizetype body = at + 8;
        if (id == "fmt " && size >= 16) {
            format = qFromLittleEndian<quint16>(data + body);
            channels = qFromLittleEndian<quint16>(data + body + 2);
            rate = qFromLittleEndian<quint32>(data + body + 4);
            bits = qFromLittleEndian<quint16>(data + body + 14);
            if (format == 0xFFFE && size >= 26) // the extensible form names its format in its sub-format
                format = qFromLittleEndian<quint16>(data + body + 24);
        }
        if (id == "data") {
            const bool integer = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool floating = format == 3 && bits == 32;
            // Also keeps the frame size below from being zero when it divides.
            if ((!integer && !floating) || channels == 0 || rate == 0 || rate > 384000)
                return std::nullopt;
            const qsizetype frameSize = qsizetype(channels) * (bits / 8);
            const qsizetype frames = size / frameSize;
            Take take;
            take.sampleRate = int(rate);
            take.samples.resize(std::size_t(frames));
            for (qsizetype frame = 0; frame < frames; ++frame) {
                double sum = 0;
                for (int channel = 0; channel < channels; ++channel) {
                    const char *at = data + body + frame * frameSize + channel * (bits / 8);
                    double value = 0;
                    if (floating) {
                        value = qFromLittleEndian<float>(at);
                    } else if (bits == 8) {
                        // 8-bit WAV samples are unsigned with silence at 128, unlike the wider
                        // signed ones.
                        value = (quint8(*at) - 128) / 128.0;
                    } else if (bits == 16) {
                        value = qFromLittleEndian<qint16>(at) / 32768.0;
                    } else if (bits == 24) {
                        // The three bytes go into the top of the 32-bit value so that its sign bit
                        // is theirs: 00 00 80 becomes -1.0.
                        const qint32 raw = qint32(
                            quint32(quint8(at[0])) << 8 | quint32(quint8(at[1])) << 16 | quint32(quint8(at[2])) << 24);
                        value = raw / 2147483648.0;
                    } else {
                        value = qFromLittleEndian<qint32>(at) / 2147483648.0;
                    }
                    sum += value;
                }
                take.samples[std::size_t(frame)] = float(sum / channels);
            }
            return take;
        }
        // Chunks are padded to an even length, so a size of 5 moves on by 6.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

bool looksLikeWma(const QByteArray &bytes)
{
    static const QByteArray headerGuid = QByteArray::fromHex("3026B2758E66CF11A6D900AA0062CE6C");
    static const QByteArray dataGuid = QByteArray::fromHex("3626B2758E66CF11A6D900AA0062CE6C");
    if (bytes.size() < 24 || !bytes.startsWith(headerGuid))
        return false;
    const auto headerSize = qFromLittleEndian<qint64>(bytes.constData() + 16);
    // The data object has to begin right where the header says it ends: a header size of 5000
    // needs at least 5016 bytes. A file cut off inside its header fails here; the audio itself is
    // not decoded.
    return headerSize >= 30 && headerSize <= bytes.size() - 16 && bytes.mid(qsizetype(headerSize), 16) == dataGuid;
}

} // namespace voice
