#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Which recording was played: captured sound (raw signed 16-bit mono, little-endian) against the
program's recordings decoded the same way, by normalised cross-correlation of the waveforms at every
offset. Prints the best match, its score and the runner-up's. Exits 0 when the capture is not silent
and one recording is found in it, at MIN_SCORE or better, ahead of every other.

Usage: match_recording.py MIN_SCORE CAPTURE.raw REFERENCE.raw...   (each reference named NAME.raw)"""

import os
import sys

import numpy as np

SILENT_PEAK = 300  # of 32767


def samples(path):
    return np.fromfile(path, dtype="<i2").astype(np.float64)


def sounding(signal):
    """The stretch from the first to the last sample above silence."""
    loud = np.flatnonzero(np.abs(signal) > SILENT_PEAK)
    return signal[loud[0] : loud[-1] + 1] if loud.size else signal[:0]


def best_match(capture, reference):
    """The highest correlation of the reference with any stretch of the capture of its length, the
    stretch's mean and gain taken out."""
    n = reference.size
    if n < 2 or capture.size < n:
        return 0.0
    reference = reference - reference.mean()
    size = 1 << int(np.ceil(np.log2(capture.size + n)))
    products = np.fft.irfft(np.fft.rfft(capture, size) * np.conj(np.fft.rfft(reference, size)), size)
    products = products[: capture.size - n + 1]
    sums = np.concatenate(([0.0], np.cumsum(capture)))
    squares = np.concatenate(([0.0], np.cumsum(capture * capture)))
    window_sum = sums[n:] - sums[:-n]
    window_energy = squares[n:] - squares[:-n] - window_sum * window_sum / n
    norm = np.sqrt(np.maximum(window_energy, 1e-9) * np.dot(reference, reference))
    return float(np.max(products / norm))


def main():
    min_score = float(sys.argv[1])
    capture = samples(sys.argv[2])
    if np.max(np.abs(capture), initial=0) <= SILENT_PEAK:
        print("the capture is silent (%d samples)" % capture.size)
        return 1
    scores = sorted(
        ((best_match(capture, sounding(samples(path))), os.path.splitext(os.path.basename(path))[0])
         for path in sys.argv[3:]),
        reverse=True,
    )
    (score, name), (runner_score, runner) = scores[0], scores[1]
    print("played: %s (match %.3f; next best %s, %.3f)" % (name, score, runner, runner_score))
    # Played unchanged, a recording matches at 0.99 or more; a sink that resyncs on the way leaves
    # less (the caller says how much it allows). Some names share most of their sound sample for
    # sample (espeak-ng speaks the same vowel in "se" and "he": 0.97 against each other), so the one
    # played must only lead the rest clearly, not by far.
    return 0 if score >= min_score and score - runner_score >= 0.01 else 1


if __name__ == "__main__":
    sys.exit(main())
