// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word drills: the wrong choices' rules on a fixture and over the whole word table, and the real Form1
// dealing words: one right choice a turn, its click counted, the accessible names, the sound, a missing
// font greying the menu's word entries while the letters go on.

#include "drillfixture.h"

#include "content/assetpaths.h"
#include "content/learnset.h"
#include "content/wordchoices.h"
#include "content/words.h"
#include "drill/wordlearning.h"
#include "learn/learnclock.h"
#include "learn/progressstore.h"
#include "runtime/appfolder.h"
#include "runtime/failure.h"
#include "runtime/notice.h"
#include "runtime/picturebox.h"
#include "ui/choicemenu.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>

#include <random>

using namespace Qt::StringLiterals;

namespace {

// A draw from a seeded generator, as the drill's random source would give it.
DrawBelow seededDraw(unsigned seed)
{
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int count) { return std::uniform_int_distribution<int>(0, count - 1)(*engine); };
}

// Whether wrong is right with exactly one letter swapped for a sound-alike, or one vowel letter left out
// or added.
bool oneRuleApart(const QString &right, const QString &wrong)
{
    if (right.size() == wrong.size()) {
        int differ = 0;
        bool alike = false;
        for (qsizetype i = 0; i < right.size(); ++i) {
            if (right[i] == wrong[i])
                continue;
            ++differ;
            for (QStringView group : soundAlikeLetters)
                alike = alike || (group.contains(right[i]) && group.contains(wrong[i]));
        }
        return differ == 1 && alike;
    }
    const QString &longer = right.size() > wrong.size() ? right : wrong;
    const QString &shorter = right.size() > wrong.size() ? wrong : right;
    if (longer.size() != shorter.size() + 1)
        return false;
    for (qsizetype i = 0; i < longer.size(); ++i) {
        if (vowelLetters.contains(longer[i]) && QString(longer).remove(i, 1) == shorter)
            return true;
    }
    return false;
}

// Readings like the table's, for the fixture.
constexpr std::array<Word, 9> fixture { {
    { u"ساز", u"saz", u"", u"", 1 },
    { u"صاز", u"saz", u"", u"", 1 }, // the same reading, spelt otherwise: never a wrong spelling of saz
    { u"تاز", u"taz", u"", u"", 1 },
    { u"بال", u"bal", u"", u"", 1 },
    { u"پال", u"pal", u"", u"", 1 }, // be's look-alikes: the nearest to bal
    { u"تال", u"tal", u"", u"", 1 },
    { u"نال", u"nal", u"", u"", 1 },
    { u"قال", u"kal", u"bâl", u"", 1 }, // a letter away, and accepts bal's reading without its hat: never bal's
    { u"كتاب", u"kitâb", u"", u"kitap", 2 },
} };

// The real drill over a temporary folder with the built font in it (unless told otherwise).
struct WordDrillWindow
{
    explicit WordDrillWindow(std::optional<WordDrill> drill, bool withFont = true, bool learning = false)
        : form(random, multimedia, browser,
            DrillChoice { .forms = FormChoice::Mixed, .learning = learning, .words = drill })
    {
        form.setLearningServices({ &clock, [this]() -> ProgressStore & { return store; }, {}, 1 });
        runtime::resetForTest();
        runtime::setApplicationFolderForTest(folder.path());
        runtime::setFailureSink([this](const QString &message) { failures.append(message); });
        runtime::setNoticeSink([this](const QString &message) { notices.append(message); });
        if (withFont) {
            const QString font = assets::wordFontPath(folder.path());
            QDir().mkpath(QFileInfo(font).path());
            QFile::copy(QStringLiteral(ELIFBA_BUILT_FONT), font);
        }
        runtime::runHandler([this] { form.window().showForm(); });
    }
    ~WordDrillWindow()
    {
        runtime::setNoticeSink({});
        runtime::setFailureSink({});
        runtime::setApplicationFolderForTest({});
        runtime::resetForTest();
    }
    std::array<PictureBox *, 4> pictures() const
    {
        return { form.controls().Image1, form.controls().Image2, form.controls().Image3, form.controls().Image4 };
    }
    std::array<const TextCell *, 4> cells() const { return { &form.Text7, &form.Text5, &form.Text10, &form.Text9 }; }
    int askedSlot() const { return form.harf.text().trimmed().toInt() - 1; }

    QTemporaryDir data;
    ManualLearnClock clock;
    ProgressStore store { data.path(), clock, nullptr };
    AppFolder folder { u"Elifba kelime"_s };
    FixedSeedRandom random;
    RecordingMultimedia multimedia;
    RecordingBrowser browser;
    QStringList failures;
    QStringList notices;
    Form1 form;
};

} // namespace

class TestWords : public QObject
{
    Q_OBJECT
private slots:
    void wrongSpellingsOnTheFixture();
    void wrongReadingsAreTheNearest();
    void everyWordOfTheTable_data();
    void everyWordOfTheTable();
    void turns_data();
    void turns();
    void missingFontKeepsTheLetters_data();
    void missingFontKeepsTheLetters();
    void lettersAgainAfterWords();
    void learningBringsWordsAfterTheirLetters();
};

void TestWords::wrongSpellingsOnTheFixture()
{
    for (unsigned seed = 1; seed <= 50; ++seed) {
        for (const Word &word : fixture) {
            const QStringList wrong = wrongSpellings(word, fixture, seededDraw(seed));
            QCOMPARE(wrong.size(), 3);
            QCOMPARE(QSet<QString>(wrong.begin(), wrong.end()).size(), 3);
            for (const QString &spelling : wrong) {
                QVERIFY2(oneRuleApart(word.spelling.toString(), spelling), qPrintable(spelling));
                for (const Word &other : fixture)
                    QVERIFY2(
                        !(other.spelling == spelling && acceptsReading(other, word.reading)), qPrintable(spelling));
            }
        }
    }
    // saz's other spelling with its reading is never offered, but the one with another reading may be.
    bool tazSeen = false;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        const QStringList wrong = wrongSpellings(fixture[0], fixture, seededDraw(seed));
        QVERIFY(!wrong.contains(u"صاز"_s));
        tazSeen = tazSeen || wrong.contains(u"تاز"_s) || wrong.contains(u"ثاز"_s);
    }
    QVERIFY(tazSeen);
}

void TestWords::wrongReadingsAreTheNearest()
{
    // bal: pal, tal and nal differ by dots only; kal is as near by letters but accepts bâl.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        QStringList wrong = wrongReadings(fixture[3], fixture, seededDraw(seed));
        wrong.sort();
        QCOMPARE(wrong, (QStringList { u"nal"_s, u"pal"_s, u"tal"_s }));
    }
    // saz: the other saz is no wrong reading, taz (a letter away) is.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const QStringList wrong = wrongReadings(fixture[0], fixture, seededDraw(seed));
        QCOMPARE(wrong.size(), 3);
        QVERIFY(!wrong.contains(u"saz"_s));
        QVERIFY(wrong.contains(u"taz"_s));
    }
    QCOMPARE(spellingDistance(u"بال", u"پال"), 1);
    QCOMPARE(spellingDistance(u"بال", u"قال"), 2);
    QCOMPARE(spellingDistance(u"بال", u"بالا"), 2);
}

void TestWords::everyWordOfTheTable_data()
{
    QTest::addColumn<int>("seed");
    QTest::newRow("seed 1") << 1;
    QTest::newRow("seed 2") << 2;
}

void TestWords::everyWordOfTheTable()
{
    QFETCH(int, seed);
    const auto words = allWords();
    const DrawBelow draw = seededDraw(static_cast<unsigned>(seed));
    QHash<QString, const Word *> bySpelling; // spellings are unique in the table
    for (const Word &word : words)
        bySpelling.insert(word.spelling.toString(), &word);
    for (const Word &word : words) {
        const QString name = word.spelling.toString();
        const QStringList readings = wrongReadings(word, words, draw);
        QCOMPARE(readings.size(), 3);
        QSet<QString> keys;
        for (const QString &reading : readings) {
            QVERIFY2(!acceptsReading(word, reading), qPrintable(name + u' ' + reading));
            keys.insert(readingKey(reading));
        }
        QCOMPARE(keys.size(), 3);
        const QStringList spellings = wrongSpellings(word, words, draw);
        QCOMPARE(spellings.size(), 3);
        for (const QString &spelling : spellings) {
            QVERIFY2(oneRuleApart(name, spelling), qPrintable(name + u' ' + spelling));
            const Word *other = bySpelling.value(spelling);
            QVERIFY2(!other || !acceptsReading(*other, word.reading), qPrintable(spelling));
        }
    }
}

void TestWords::turns_data()
{
    QTest::addColumn<WordDrill>("drill");
    QTest::newRow("oku") << WordDrill::Read;
    QTest::newRow("yaz") << WordDrill::Spell;
}

void TestWords::turns()
{
    QFETCH(WordDrill, drill);
    WordDrillWindow window(drill);
    Form1 &form = window.form;
    QVERIFY(window.notices.isEmpty());
    QVERIFY(form.wordDrillProblem().isEmpty());
    int right = 0;
    int wrong = 0;
    QString previousPrompt;
    for (int turn = 0; turn < 60; ++turn) {
        const Word *word = form.askedWord();
        QVERIFY(word);
        const QString prompt = (drill == WordDrill::Read ? word->spelling : word->reading).toString();
        QCOMPARE(form.Label1.text(), prompt);
        QCOMPARE(form.controls().Label1->accessibleName(), prompt);
        // Exactly one choice reads right, in the asked slot; every place is named as it shows.
        int rightChoices = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const QString shown = window.cells()[i]->text();
            QCOMPARE(window.pictures()[i]->accessibleName(), shown);
            QVERIFY(!window.pictures()[i]->picture().isNull());
            const bool reads = drill == WordDrill::Read ? acceptsReading(*word, shown) : shown == word->spelling;
            if (reads) {
                ++rightChoices;
                QCOMPARE(static_cast<int>(i), window.askedSlot());
            }
        }
        QCOMPARE(rightChoices, 1);
        // Yaz is heard, from the words' folder, when the prompt changes (as a letter's name is); Oku says
        // nothing that would tell the answer.
        const QStringList commands = std::exchange(window.multimedia.commands, {});
        if (drill == WordDrill::Spell && prompt == std::exchange(previousPrompt, prompt)) {
            QVERIFY(commands.isEmpty());
        } else if (drill == WordDrill::Spell) {
            QVERIFY2(commands.size() == 3
                    && commands[1].contains(assets::wordRecordingPath(window.folder.path(), spokenForm(*word))),
                qPrintable(commands.join(u" | ")));
        } else {
            QVERIFY(commands.isEmpty());
        }
        // Every third answer wrong.
        const int clicked = turn % 3 == 2 ? (window.askedSlot() + 1) % 4 : window.askedSlot();
        runtime::runHandler([&] { window.pictures()[static_cast<std::size_t>(clicked)]->click(); });
        (turn % 3 == 2 ? wrong : right) += 1;
        QCOMPARE(form.Label2.text(), QString::number(right));
        QCOMPARE(form.Label3.text(), QString::number(wrong));
    }
    QVERIFY(window.failures.isEmpty());
}

void TestWords::missingFontKeepsTheLetters_data()
{
    QTest::addColumn<bool>("present");
    QTest::newRow("missing") << false;
    QTest::newRow("not a font") << true;
}

void TestWords::missingFontKeepsTheLetters()
{
    QFETCH(bool, present);
    WordDrillWindow window(WordDrill::Read, false);
    // The kept choice asked for words: the letters were dealt instead, and the learner told why.
    QTRY_COMPARE(window.notices.size(), 1);
    QVERIFY(findLetter(window.form.Text7.text()));
    QVERIFY(!window.form.choice().words);
    if (present) {
        const QString font = assets::wordFontPath(window.folder.path());
        QDir().mkpath(QFileInfo(font).path());
        QFile file(font);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a font") > 0);
        file.close();
    }
    const QString problem = window.form.wordDrillProblem();
    QVERIFY(problem.contains(QDir::toNativeSeparators(assets::wordFontPath(window.folder.path()))));
    QVERIFY(problem.contains(present ? u"okunamadı"_s : u"bulunamadı"_s));
    // The menu's word entries greyed with the reason; the letters' entries go on.
    QMenu *menu = buildChoiceMenu(
        &window.form.window(), window.form.choice(), [](DrillChoice) {}, {}, {}, -1, problem);
    int wordEntries = 0;
    for (QAction *entry : menu->actions()) {
        if (entry->objectName().startsWith(u"WordEntry")) {
            ++wordEntries;
            QVERIFY(!entry->isEnabled());
            QCOMPARE(entry->toolTip(), problem);
        } else if (!entry->isSeparator()) {
            QVERIFY(entry->isEnabled());
        }
    }
    QCOMPARE(wordEntries, 2);
    delete menu;
    QVERIFY(window.failures.isEmpty());
}

void TestWords::lettersAgainAfterWords()
{
    WordDrillWindow window(std::nullopt);
    Form1 &form = window.form;
    QVERIFY(findLetter(form.Text7.text()));
    runtime::runHandler([&] { form.setChoice({ .words = WordDrill::Spell }); });
    QVERIFY(form.askedWord());
    QVERIFY(!findLetter(form.Text7.text()) || form.Text7.text() != form.Text7.text().toLower());
    runtime::runHandler([&] { form.setChoice({}); });
    QVERIFY(!form.askedWord());
    for (const TextCell *cell : window.cells())
        QVERIFY2(findLetter(cell->text()), qPrintable(cell->text()));
    for (PictureBox *picture : window.pictures()) {
        QVERIFY(picture->picturePath().endsWith(u".bmp"));
        QVERIFY(picture->accessibleName().isEmpty());
    }
    QCOMPARE(form.controls().Label1->font().family(), form.controls().Label2->font().family());
    QVERIFY(window.failures.isEmpty());
}

void TestWords::learningBringsWordsAfterTheirLetters()
{
    WordDrillWindow window(WordDrill::Spell, true, true);
    Form1 &form = window.form;
    // Nothing learnt: learning mode deals the letters, which bring the words in.
    QVERIFY(!form.askedWord());
    QVERIFY(findLetter(form.Text7.text()));
    QVERIFY(wordsWithKnownLetters(window.store.memory()).empty());
    // The letters of باب (be at the start, elif at the end, be alone) answered right until known.
    const Word *bab = nullptr;
    for (const Word &word : allWords())
        bab = word.spelling == u"باب" ? &word : bab;
    QVERIFY(bab);
    for (const WordLetter &each : wordLetters(*bab)) {
        const ItemKey key { each.letter->name.toString(), learningFormId(each.form) };
        for (int answer = 0; answer < 40 && !knowsLetter(window.store.memory(), *each.letter, each.form); ++answer) {
            window.store.record({ key, true, 1500, window.clock.now().toMSecsSinceEpoch() });
            window.clock.advanceMs(static_cast<qint64>(window.store.memory().value(key).halfLifeSeconds * 1000));
        }
        QVERIFY(knowsLetter(window.store.memory(), *each.letter, each.form));
    }
    const std::vector<const Word *> ready = wordsWithKnownLetters(window.store.memory());
    QVERIFY(std::find(ready.begin(), ready.end(), bab) != ready.end());
    // From the next turn on only words whose every letter is known are asked, and their answers kept.
    runtime::runHandler([&] { form.DealQuestion(); });
    QSet<QString> askedWords;
    for (int turn = 0; turn < 20; ++turn) {
        const Word *asked = form.askedWord();
        QVERIFY(asked);
        QVERIFY2(std::find(ready.begin(), ready.end(), asked) != ready.end(), qPrintable(asked->spelling.toString()));
        window.clock.advanceMs(2000);
        const int slot = window.askedSlot();
        runtime::runHandler([&] { window.pictures()[static_cast<std::size_t>(slot)]->click(); });
        QCOMPARE(window.store.memory().value({ asked->spelling.toString(), u"yaz"_s }).right > 0, true);
        askedWords.insert(asked->spelling.toString());
    }
    // The progress: a row per word asked, in the drill's form, for the window's word tab and the table.
    ProgressReport report;
    appendWordProgress(report, window.store);
    QSet<QString> rows;
    for (const LetterProgress &row : report.letters) {
        QCOMPARE(row.form, u"yaz"_s);
        QVERIFY(row.asked > 0);
        QCOMPARE(row.glyph, row.letter);
        rows.insert(row.letter);
    }
    QCOMPARE(rows, askedWords);
    QVERIFY(window.failures.isEmpty());
}

QTEST_MAIN(TestWords)
#include "tst_words.moc"
