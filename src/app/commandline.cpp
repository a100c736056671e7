// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

std::optional<int> answerCommandLine(int argc, char *argv[])
{
    if (argc <= 1)
        return std::nullopt;
    // Only while the answer is given: a core application needs no display.
    const QCoreApplication commandLine(argc, argv);
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("A drill for learning the letters of the Ottoman-Turkish alphabet.\n"
                       "Started without an argument, it opens its window; see elifba(1)."));
    const QCommandLineOption help(
        { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Print this text and exit."));
    const QCommandLineOption version(
        { QStringLiteral("v"), QStringLiteral("version") }, QStringLiteral("Print the version and exit."));
    parser.addOption(help);
    parser.addOption(version);

    QString refused;
    if (!parser.parse(commandLine.arguments()))
        refused = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        refused = QStringLiteral("unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
    if (!refused.isEmpty()) {
        std::fprintf(stderr, "elifba: %s\nTry 'elifba --help' for the arguments it takes.\n", qPrintable(refused));
        return 2;
    }
    if (parser.isSet(help))
        std::fputs(qPrintable(parser.helpText()), stdout);
    else
        std::printf("elifba %s\n", ELIFBA_VERSION);
    return 0;
}
