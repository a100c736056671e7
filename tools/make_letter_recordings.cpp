// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speaks the letter names of the folder sesler with espeak-ng's Turkish voice, trims the silence around
// each name, evens the loudness across the set and encodes every recording as Windows Media Audio 2 with
// ffmpeg. The manifest lists each recording's length and loudness, for the tests that decode the set.
//
//   make_letter_recordings ESPEAK FFMPEG OUTPUT_FOLDER MANIFEST
//   make_letter_recordings --words ESPEAK FFMPEG OUTPUT_FOLDER MANIFEST   (the words of the word table, by
//                                                                         what each says: its spoken form)
//   make_letter_recordings --tone FFMPEG SECONDS OUTPUT_FILE     (a test tone, encoded the same way)

#include "content/letters.h"
#include "content/words.h"
#include "media/loudness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <vector>

namespace {

// espeak-ng speaks at 22050 Hz; the recordings keep that rate, mono.
constexpr int sampleRate = 22050;
constexpr double silenceDbfs = -45.0;
constexpr double leadSeconds = 0.010;
constexpr double tailSeconds = 0.040;
constexpr double fadeSeconds = 0.005;
constexpr double usualLoudnessDbfs = -16.0;
constexpr double peakLimitDbfs = -1.0;
constexpr int speakingRate = 140; // words per minute: slower than espeak's default, for learners

struct Clip
{
    QString name;
    std::vector<float> samples; // -1 to 1
};

void fail(const QString &message)
{
    std::fprintf(stderr, "make_letter_recordings: %s\n", qPrintable(message));
}

double toDb(double amplitude)
{
    return 20.0 * std::log10(std::max(amplitude, 1e-9));
}

double fromDb(double db)
{
    return std::pow(10.0, db / 20.0);
}

// Runs a program to its end; its standard output, or nothing when it failed (its errors are printed).
std::optional<QByteArray> run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        fail(QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAllStandardError())));
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

// The voice reads its text as UTF-8 whatever the locale (-b 1): read as 8-bit text, ı, ğ and ş turn
// into spelled-out symbols in another language.
QStringList voiceArguments()
{
    return { QStringLiteral("-b"), QStringLiteral("1"), QStringLiteral("-v"), QStringLiteral("tr"),
        QStringLiteral("-s"), QString::number(speakingRate) };
}

// A name read as one Turkish word has phonemes without blanks (spelled letters) and without a switch
// to another language's phonemes, which espeak-ng marks with parentheses.
bool readAsOneTurkishWord(const QString &espeak, const QString &name)
{
    const auto phonemes = run(espeak, voiceArguments() << QStringLiteral("-q") << QStringLiteral("-x") << name);
    if (!phonemes)
        return false;
    const QString text = QString::fromUtf8(*phonemes).trimmed();
    if (text.isEmpty() || text.contains(u' ') || text.contains(u'(')) {
        fail(QStringLiteral("espeak-ng does not read \"%1\" as one Turkish word: %2").arg(name, text));
        return false;
    }
    return true;
}

// The 16-bit mono samples of a WAV file as espeak-ng writes it.
std::optional<std::vector<float>> readWav(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    auto le16 = [&](qsizetype at) { return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8); };
    auto le32 = [&](qsizetype at) { return quint32(le16(at)) | quint32(le16(at + 2)) << 16; };
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    bool formatOk = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = std::min<qsizetype>(le32(at + 4), bytes.size() - at - 8);
        const qsizetype body = at + 8;
        if (id == "fmt " && size >= 16)
            formatOk = le16(body) == 1 && le16(body + 2) == 1 && le32(body + 4) == sampleRate && le16(body + 14) == 16;
        if (id == "data" && formatOk) {
            std::vector<float> samples(size / 2);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = qint16(le16(body + 2 * qsizetype(i))) / 32768.0f;
            return samples;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

// A letter's name must be read as one Turkish word; a word of the word table may be a compound.
enum class Check { OneWord, None };

std::optional<Clip> speak(const QString &espeak, const QString &name, const QTemporaryDir &scratch, Check check)
{
    if (check == Check::OneWord && !readAsOneTurkishWord(espeak, name))
        return std::nullopt;
    const QString wav = scratch.filePath(QStringLiteral("voice.wav"));
    if (!run(espeak, voiceArguments() << QStringLiteral("-w") << wav << name))
        return std::nullopt;
    auto samples = readWav(wav);
    if (!samples || samples->empty()) {
        fail(QStringLiteral("espeak-ng gave no 16-bit mono %1 Hz speech for \"%2\"").arg(sampleRate).arg(name));
        return std::nullopt;
    }
    return Clip { name, std::move(*samples) };
}

// Cuts the silence before and after the voice, keeping a short lead and tail, with a fade at both cuts.
void trimSilence(Clip &clip)
{
    const float threshold = float(fromDb(silenceDbfs));
    auto loud = [threshold](float sample) { return std::abs(sample) > threshold; };
    const auto first = std::find_if(clip.samples.begin(), clip.samples.end(), loud);
    const auto last = std::find_if(clip.samples.rbegin(), clip.samples.rend(), loud);
    if (first == clip.samples.end())
        return;
    const long lead = long(leadSeconds * sampleRate);
    const long tail = long(tailSeconds * sampleRate);
    const long begin = std::max(0L, long(first - clip.samples.begin()) - lead);
    const long end = std::min(long(clip.samples.size()), long(clip.samples.rend() - last) + tail);
    clip.samples = std::vector<float>(clip.samples.begin() + begin, clip.samples.begin() + end);
    const std::size_t fade = std::min(std::size_t(fadeSeconds * sampleRate), clip.samples.size() / 2);
    for (std::size_t i = 0; i < fade; ++i) {
        const float gain = float(i) / float(fade);
        clip.samples[i] *= gain;
        clip.samples[clip.samples.size() - 1 - i] *= gain;
    }
}

double peakDb(const std::vector<float> &samples)
{
    float peak = 0;
    for (float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return toDb(peak);
}

// Encodes through a file in the scratch folder (the ASF muxer needs to seek back into its header),
// then replaces the target whole, so that a failed run never leaves half a recording behind.
bool encodeWma(
    const QString &ffmpeg, const std::vector<float> &samples, const QString &target, const QTemporaryDir &scratch)
{
    const QString pcmPath = scratch.filePath(QStringLiteral("clip.pcm"));
    const QString wmaPath = scratch.filePath(QStringLiteral("clip.wma"));
    QFile pcm(pcmPath);
    if (!pcm.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray bytes(qsizetype(samples.size()) * 2, Qt::Uninitialized);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto value = qint16(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
        bytes[qsizetype(2 * i)] = char(value & 0xff);
        bytes[qsizetype(2 * i + 1)] = char((value >> 8) & 0xff);
    }
    if (pcm.write(bytes) != bytes.size())
        return false;
    pcm.close();
    // Bit-exact flags keep the encoder's version and the time out of the file: the same input gives the
    // same recording on every build.
    const QStringList arguments { QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
        QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("s16le"),
        QStringLiteral("-ar"), QString::number(sampleRate), QStringLiteral("-ac"), QStringLiteral("1"),
        QStringLiteral("-i"), pcmPath, QStringLiteral("-c:a"), QStringLiteral("wmav2"), QStringLiteral("-b:a"),
        QStringLiteral("48k"), QStringLiteral("-map_metadata"), QStringLiteral("-1"), QStringLiteral("-fflags"),
        QStringLiteral("+bitexact"), QStringLiteral("-flags:a"), QStringLiteral("+bitexact"), wmaPath };
    if (!run(ffmpeg, arguments))
        return false;
    QFile encoded(wmaPath);
    QSaveFile out(target);
    if (!encoded.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("cannot write %1").arg(target));
        return false;
    }
    out.write(encoded.readAll());
    if (!out.commit()) {
        fail(QStringLiteral("cannot write %1").arg(target));
        return false;
    }
    return true;
}

bool writeManifest(const QString &path, const std::vector<Clip> &clips)
{
    QSaveFile manifest(path);
    if (!manifest.open(QIODevice::WriteOnly))
        return false;
    for (const Clip &clip : clips) {
        manifest.write(QStringLiteral("%1\t%2\t%3\t%4\n")
                           .arg(clip.name)
                           .arg(clip.samples.size())
                           .arg(sampleRate)
                           .arg(voicedLoudnessDb(clip.samples, sampleRate), 0, 'f', 2)
                           .toUtf8());
    }
    return manifest.commit();
}

int makeRecordings(const QString &espeak, const QString &ffmpeg, const QString &folder, const QString &manifest,
    const QStringList &names, Check check)
{
    QTemporaryDir scratch;
    if (!scratch.isValid() || !QDir().mkpath(folder)) {
        fail(QStringLiteral("cannot create %1").arg(folder));
        return 1;
    }
    std::vector<Clip> clips;
    for (const QString &name : names) {
        auto clip = speak(espeak, name, scratch, check);
        if (!clip)
            return 1;
        trimSilence(*clip);
        clips.push_back(std::move(*clip));
    }
    // One loudness for the whole set: the usual target, lowered as far as the name with the highest
    // peak for its loudness needs to stay below the peak limit.
    std::vector<double> loudness;
    double target = usualLoudnessDbfs;
    for (const Clip &clip : clips) {
        loudness.push_back(voicedLoudnessDb(clip.samples, sampleRate));
        target = std::min(target, loudness.back() + peakLimitDbfs - peakDb(clip.samples));
    }
    for (std::size_t i = 0; i < clips.size(); ++i) {
        Clip &clip = clips[i];
        const float gain = float(fromDb(target - loudness[i]));
        for (float &sample : clip.samples)
            sample *= gain;
        if (!encodeWma(ffmpeg, clip.samples, QDir(folder).filePath(clip.name + u".wma"), scratch))
            return 1;
    }
    // The folder holds the set and nothing else: recordings of names no longer in the drill go.
    QStringList wanted;
    for (const Clip &clip : clips)
        wanted.append(clip.name + u".wma");
    for (const QString &file : QDir(folder).entryList({ QStringLiteral("*.wma") }, QDir::Files)) {
        if (!wanted.contains(file))
            QFile::remove(QDir(folder).filePath(file));
    }
    if (!writeManifest(manifest, clips)) {
        fail(QStringLiteral("cannot write %1").arg(manifest));
        return 1;
    }
    return 0;
}

int makeTone(const QString &ffmpeg, double seconds, const QString &target)
{
    QTemporaryDir scratch;
    if (!scratch.isValid() || seconds <= 0)
        return 1;
    std::vector<float> samples(std::size_t(std::lround(seconds * sampleRate)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.25f * float(std::sin(2 * std::numbers::pi * 440.0 * double(i) / sampleRate));
    return encodeWma(ffmpeg, samples, target, scratch) ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == u"--tone") {
        bool ok = false;
        const double seconds = args[3].toDouble(&ok);
        return ok ? makeTone(args[2], seconds, args[4]) : 2;
    }
    if (args.size() == 6 && args[1] == u"--words") {
        QStringList spoken;
        for (const Word &word : allWords()) {
            if (!spoken.contains(spokenForm(word)))
                spoken.append(spokenForm(word));
        }
        return makeRecordings(args[2], args[3], args[4], args[5], spoken, Check::None);
    }
    if (args.size() != 5) {
        std::fprintf(stderr,
            "usage: make_letter_recordings ESPEAK FFMPEG OUTPUT_FOLDER MANIFEST\n"
            "       make_letter_recordings --words ESPEAK FFMPEG OUTPUT_FOLDER MANIFEST\n"
            "       make_letter_recordings --tone FFMPEG SECONDS OUTPUT_FILE\n");
        return 2;
    }
    return makeRecordings(args[1], args[2], args[3], args[4], letterNames(), Check::OneWord);
}
