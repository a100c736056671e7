// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

DrillChoice ChoiceForThisRun::over(DrillChoice choice) const
{
    if (letterSet)
        choice.letterSet = letterSet;
    if (forms)
        choice.forms = *forms;
    if (learning)
        choice.learning = true;
    if (words)
        choice.words = words;
    else if (letterSet || forms)
        choice.words.reset(); // letters asked for: the letter drill, whatever the menu chose last
    return choice;
}

namespace {

QString setIds()
{
    QStringList ids;
    for (const LetterSet &set : letterSets())
        ids.append(set.id.toString());
    return ids.join(u'|');
}

QString formIds()
{
    QStringList ids;
    for (const FormChoiceName &name : formChoices)
        ids.append(name.id.toString());
    return ids.join(u'|');
}

QString wordDrillIds()
{
    QStringList ids;
    for (const WordDrillName &name : wordDrills)
        ids.append(name.id.toString());
    return ids.join(u'|');
}

// The word drills' word list is others' work, shared under its own licence: credited where the program
// tells what it is.
constexpr const char *wordListCredit
    = "The words of the word drills come from osmanlica-veri (https://github.com/gozgor/osmanlica-veri)\n"
      "and the English Wiktionary's contributors, under CC BY-SA 4.0; the program is GPL-3.0-or-later.";

} // namespace

CommandLine readCommandLine(int argc, char *argv[])
{
    if (argc <= 1)
        return {};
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
    const QCommandLineOption alphabet(QStringLiteral("alphabet"),
        QStringLiteral("The letter set, for this run only (the menu's choice is kept otherwise): %1.").arg(setIds()),
        QStringLiteral("set"));
    const QCommandLineOption forms(QStringLiteral("forms"),
        QStringLiteral("The form the letters are shown in, for this run only: %1.").arg(formIds()),
        QStringLiteral("form"));
    const QCommandLineOption learn(QStringLiteral("learn"),
        QStringLiteral(
            "Learning mode for this run only: the letters the learner needs are asked, and progress is kept."));
    const QCommandLineOption voices(QStringLiteral("voices"),
        QStringLiteral("Open the Sesler window over the drill, to record the names in your own voice."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(alphabet);
    parser.addOption(forms);
    const QCommandLineOption words(QStringLiteral("words"),
        QStringLiteral("A word drill for this run only: %1 (read a word, or spell a reading).").arg(wordDrillIds()),
        QStringLiteral("drill"));
    parser.addOption(learn);
    parser.addOption(words);
    parser.addOption(voices);

    CommandLine answer;
    QString refused;
    if (!parser.parse(commandLine.arguments()))
        refused = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        refused = QStringLiteral("unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
    else if (parser.values(alphabet).size() > 1 || parser.values(forms).size() > 1 || parser.values(words).size() > 1)
        refused = QStringLiteral("--alphabet, --forms and --words are given once each.");
    if (refused.isEmpty() && parser.isSet(alphabet)) {
        answer.forThisRun.letterSet = findLetterSet(parser.value(alphabet));
        if (!answer.forThisRun.letterSet)
            refused = QStringLiteral("unknown letter set '%1': --alphabet=%2.").arg(parser.value(alphabet), setIds());
    }
    if (refused.isEmpty() && parser.isSet(forms)) {
        answer.forThisRun.forms = findFormChoice(parser.value(forms));
        if (!answer.forThisRun.forms)
            refused = QStringLiteral("unknown form '%1': --forms=%2.").arg(parser.value(forms), formIds());
    }
    if (refused.isEmpty() && parser.isSet(words)) {
        answer.forThisRun.words = findWordDrill(parser.value(words));
        if (!answer.forThisRun.words)
            refused = QStringLiteral("unknown word drill '%1': --words=%2.").arg(parser.value(words), wordDrillIds());
    }
    answer.forThisRun.learning = parser.isSet(learn);
    answer.openVoices = parser.isSet(voices);
    if (!refused.isEmpty()) {
        std::fprintf(stderr, "elifba: %s\nTry 'elifba --help' for the arguments it takes.\n", qPrintable(refused));
        answer.answered = 2;
    } else if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        answer.answered = 0;
    } else if (parser.isSet(version)) {
        std::printf("elifba %s\n%s\n", ELIFBA_VERSION, wordListCredit);
        answer.answered = 0;
    }
    return answer;
}
