// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

using namespace Qt::StringLiterals;

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#endif

// Lays what the command line gave over the kept choice, which comes in by value and is not
// changed. What was not given stays as kept.
DrillChoice ChoiceForThisRun::over(DrillChoice choice) const
{
    if (letterSet)
        choice.letterSet = letterSet;
    if (forms)
        choice.forms = *forms;
    // Can only switch learning on: without the argument, a kept learning mode stays.
    if (learning)
        choice.learning = true;
    // Words asked for win even beside a letter set or form, which then still apply. With forms
    // alone, a kept word drill is dropped; with learning alone, it stays.
    if (words)
        choice.words = words;
    else if (letterSet || forms)
        choice.words.reset(); // letters asked for: the letter drill, whatever the menu chose last
    return choice;
}

namespace {

// Lower case as Turkish writes it: I goes with ı, and İ with i.
QString turkishLower(QStringView text)
{
    QString lower;
    lower.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'I')
            lower += u'ı';
        else if (c == u'İ')
            lower += u'i';
        else
            lower += c.toLower();
    }
    return lower;
}

// A value as a teacher may type it: the name itself in any case, Turkish or not ("OSMANLICA" and
// "osmanlıca" as "Osmanlıca", "KLASIK" as "klasik").
bool spells(QStringView given, QStringView name)
{
    // Each comparison catches what the other misses. "KLASIK" becomes "klasık" in Turkish lower
    // case, so only the plain comparison finds "klasik"; "OSMANLICA" needs the Turkish one. An
    // empty name matches nothing, not even an empty value.
    return !name.isEmpty()
        && (turkishLower(given) == turkishLower(name) || given.compare(name, Qt::CaseInsensitive) == 0);
}

// Text for a terminal or a file, with every letter: UTF-8, or a Windows console's own characters.
void writeText(std::FILE *stream, const QString &text)
{
#ifdef Q_OS_WIN
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    // GetConsoleMode fails when the stream goes to a file or a pipe; the text then falls through
    // to the UTF-8 bytes below.
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        DWORD written = 0;
        WriteConsoleW(handle, reinterpret_cast<const wchar_t *>(text.utf16()), DWORD(text.size()), &written, nullptr);
        return;
    }
#endif
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    // Flushed at once, so that redirected text is out before the message box of refuse() waits for
    // its button.
    std::fflush(stream);
}

// Only reports: it neither exits nor sets a status, which is left to readCommandLine().
void refuse(const QString &reason)
{
    const QString text = u"elifba: "_s + reason + u"\nTry 'elifba --help' for the arguments it takes.\n"_s;
    writeText(stderr, text);
#ifdef Q_OS_WIN
    // A program of the desktop has no console: started from a shortcut, nobody would read standard error.
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.trimmed().utf16()), L"Elifba", MB_OK | MB_ICONERROR);
#endif
}

// The ids as the help text and the refusals show them, joined by a bar. Built from the same list
// that letterSetSpelled() searches, so a set added there is named here too.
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

// Takes the id or the menu title; the first set that matches wins. Null means no match, which
// readCommandLine() turns into a refusal.
const LetterSet *letterSetSpelled(QStringView given)
{
    for (const LetterSet &set : letterSets()) {
        if (spells(given, set.id) || spells(given, set.title))
            return &set;
    }
    return nullptr;
}

// As letterSetSpelled(), but an empty optional stands for no match. The title is held as UTF-8
// bytes and has to be decoded before its Turkish letters can be compared.
std::optional<FormChoice> formChoiceSpelled(QStringView given)
{
    for (const FormChoiceName &name : formChoices) {
        if (spells(given, name.id) || spells(given, QString::fromUtf8(name.title)))
            return name.choice;
    }
    return std::nullopt;
}

// Works in two steps: reads everything into the answer, keeping the first problem in `refused`,
// then prints at most one thing. `answered` is set only when something was printed, to 2 for a
// refusal and 0 for help or version; otherwise it keeps its initial value.
CommandLine readCommandLine(int argc, char *argv[])
{
    if (argc <= 1)
        return {};
    // Only while the answer is given: a core application needs no display.
    const QCoreApplication commandLine(argc, argv);
    QCommandLineParser parser;
    // Lets -words mean --words; by default the parser would read it as the separate short options
    // w, o, r, d and s.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("A drill for learning the letters of the Ottoman-Turkish alphabet.\n"
                       "Started without an argument, it opens its window; see elifba(1)."));
    // Help and version are ordinary options here, acted on at the end, so that a wrong argument
    // beside them is still refused.
    const QCommandLineOption help(
        { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Print this text and exit."));
    const QCommandLineOption version(
        { QStringLiteral("v"), QStringLiteral("version") }, QStringLiteral("Print the version and exit."));
    const QCommandLineOption alphabet(QStringLiteral("alphabet"),
        QStringLiteral("The letter set, for this run only (the menu's choice is kept otherwise): %1, or its "
                       "name in the menu (osmanlıca).")
            .arg(setIds()),
        QStringLiteral("set"));
    const QCommandLineOption forms(QStringLiteral("forms"),
        QStringLiteral("The form the letters are shown in, for this run only: %1, or as the menu writes it "
                       "(başta, karışık).")
            .arg(formIds()),
        QStringLiteral("form"));
    const QCommandLineOption learn(QStringLiteral("learn"),
        QStringLiteral(
            "Learning mode for this run only: the letters the learner needs are asked, and progress is kept."));
    const QCommandLineOption voices(QStringLiteral("voices"),
        QStringLiteral("Open the Sesler window over the drill, to record the names in your own voice."));
    // The help text lists the options in the order they are added.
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
    // parse() only reports an error, where process() would print and exit by itself. Repeated
    // options are refused because value() would quietly take the last one.
    if (!parser.parse(commandLine.arguments()))
        refused = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        refused = QStringLiteral("unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
    else if (parser.values(alphabet).size() > 1 || parser.values(forms).size() > 1 || parser.values(words).size() > 1)
        refused = QStringLiteral("--alphabet, --forms and --words are given once each.");
    // Each lookup runs only while nothing is refused, so the learner is told the first problem
    // alone. An empty value, as in --alphabet=, matches no name and is refused too.
    if (refused.isEmpty() && parser.isSet(alphabet)) {
        answer.forThisRun.letterSet = letterSetSpelled(parser.value(alphabet));
        if (!answer.forThisRun.letterSet)
            refused = QStringLiteral("unknown letter set '%1': --alphabet=%2.").arg(parser.value(alphabet), setIds());
    }
    if (refused.isEmpty() && parser.isSet(forms)) {
        answer.forThisRun.forms = formChoiceSpelled(parser.value(forms));
        if (!answer.forThisRun.forms)
            refused = QStringLiteral("unknown form '%1': --forms=%2.").arg(parser.value(forms), formIds());
    }
    if (refused.isEmpty() && parser.isSet(words)) {
        // Goes to findWordDrill() as typed, without the Turkish and menu spellings the two options
        // above accept.
        answer.forThisRun.words = findWordDrill(parser.value(words));
        if (!answer.forThisRun.words)
            refused = QStringLiteral("unknown word drill '%1': --words=%2.").arg(parser.value(words), wordDrillIds());
    }
    answer.forThisRun.learning = parser.isSet(learn);
    answer.openVoices = parser.isSet(voices);
    // A refusal comes before help, and help before version: --help with an unknown form prints the
    // refusal and answers 2.
    if (!refused.isEmpty()) {
        refuse(refused);
        answer.answered = 2;
    } else if (parser.isSet(help)) {
        writeText(stdout, parser.helpText());
        answer.answered = 0;
    } else if (parser.isSet(version)) {
        std::printf("elifba %s\n%s\n", ELIFBA_VERSION, wordListCredit);
        answer.answered = 0;
    }
    return answer;
}
