// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A second program for the store's tests: writes answers to a progress folder as the drill does, and
// says on standard output after each one that it has been written.
//
//   progresswriter FOLDER COUNT LETTER...

#include "learn/learnclock.h"
#include "learn/progressstore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>

#include <chrono>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: progresswriter FOLDER COUNT LETTER...\n");
        return 2;
    }
    const SystemLearnClock clock;
    ProgressStore store(
        args[1], clock, [](const QString &message) { std::fprintf(stderr, "notice: %s\n", qPrintable(message)); });
    store.open();
    const QStringList letters = args.mid(3);
    const int count = args[2].toInt();
    for (int i = 0; i < count; ++i) {
        const Answer answer { { letters[i % letters.size()], QStringLiteral("tek") }, i % 3 != 0, 1000 + i,
            clock.now().toMSecsSinceEpoch() };
        store.record(answer);
        // On a busy machine the other copy may hold the lock past the store's wait; the drill would try
        // again at its next answer, and so does this program, at once.
        const QDeadlineTimer patience(std::chrono::seconds(30));
        while (!store.isKept() && !patience.hasExpired())
            store.writePending();
        if (!store.isKept())
            return 1;
        std::printf("written %d\n", i + 1);
        std::fflush(stdout);
    }
    return 0;
}
