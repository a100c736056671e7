// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// For the program tests: a saved recording's length in seconds, its loudness and the shipped set's, in dB
// of full scale, as the program measures them; exit status 1 when the file is no WAV that decodes.
//   voice_measure FILE

#include "media/loudness.h"
#include "media/shippedloudness.h"
#include "media/voicetake.h"

#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const auto take = voice::decodeWav(file.readAll());
    if (!take || take->samples.empty())
        return 1;
    std::printf(
        "%.3f %.2f %.2f\n", take->seconds(), voicedLoudnessDb(take->samples, take->sampleRate), shippedLoudnessDb());
    return 0;
}
