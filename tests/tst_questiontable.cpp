// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drillfixture.h"

#include "content/letters.h"
#include "runtime/picturebox.h"

#include <QFile>
#include <QFileInfo>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks the letter table and the sets of questions built from it, then the drill that deals those
// questions. The set-wide tests share one data function, which gives them a set's index in
// letterSets(), so a new set is covered with no change here. The classic set is held against a
// list written out in full, and the larger set against the classic one. The later tests follow a
// key such as " 7" from findQuestion() to a row, and from the text typed in a Drill to its four
// picture slots. The last one holds the built manual page against the same table.
class tst_QuestionTable : public QObject
{
    Q_OBJECT
private slots:
    void everySet_data();
    // Qt Test pairs a test with the slot of the same name plus _data, hence these one-line
    // forwards. A slot ending in _data is not run as a test itself.
    void keysAreLeadingBlankNumbersInOrder_data() { everySet_data(); }
    void keysAreLeadingBlankNumbersInOrder();
    void everyRowHoldsFourNamesOfItsSet_data() { everySet_data(); }
    void everyRowHoldsFourNamesOfItsSet();
    void onlyMarkedRowsRepeatAName_data() { everySet_data(); }
    void onlyMarkedRowsRepeatAName();
    void everyLetterOfASetStandsInItsRows_data() { everySet_data(); }
    void everyLetterOfASetStandsInItsRows();
    void everyNameHasAGlyphAPictureAndARecording();
    void groupsAreNamedByTheirFirstLetter();
    void hemzeIsWrittenAsAReaderMeetsIt();
    void classicSetDealsTheRowsItAlwaysHas();
    void osmanlicaIsTheWholeAlphabet();
    void lookupTakesOnlyTheExactKey_data();
    void lookupTakesOnlyTheExactKey();
    void unmatchedTextLeavesSlotsAlone_data();
    void unmatchedTextLeavesSlotsAlone();
    void everyRowFillsItsSlotsInOrder_data() { everySet_data(); }
    void everyRowFillsItsSlotsInOrder();
    void manualPageListsTheLetters();
};

namespace {
// The set must be in the table under this id. The reference is to the table's own entry, not a
// copy.
const LetterSet &osmanlicaSet()
{
    const LetterSet *set = findLetterSet(u"osmanlica");
    Q_ASSERT(set);
    return *set;
}

// Copies the names out of their views, so that a row can be compared with other string lists or
// joined into one line.
QStringList namesOf(const Question &row)
{
    QStringList names;
    for (QStringView name : row.names)
        names.append(name.toString());
    return names;
}

// Views hash and compare by their characters, so two equal names count once: "lam lam mim nun"
// gives 3.
int distinctNames(const Question &row)
{
    return int(QSet<QStringView>(row.names.begin(), row.names.end()).size());
}

// How many rows of the set the name stands in (a row that holds it twice counts once).
int rowsWith(const LetterSet &set, QStringView name)
{
    return int(std::count_if(set.rows.begin(), set.rows.end(), [name](const Question &row) {
        return std::find(row.names.begin(), row.names.end(), name) != row.names.end();
    }));
}
} // namespace

void tst_QuestionTable::everySet_data()
{
    // The column carries an index because an int needs no metatype registration; the row's tag is
    // the set's id, so a failure names the set.
    QTest::addColumn<int>("set");
    for (std::size_t i = 0; i < letterSets().size(); ++i)
        QTest::addRow("%s", qPrintable(letterSets()[i].id.toString())) << int(i);
}

void tst_QuestionTable::keysAreLeadingBlankNumbersInOrder()
{
    QFETCH(int, set);
    const LetterSet &letterSet = letterSets()[set];
    // Without this an empty set would pass, as the loop would have nothing to check.
    QVERIFY(!letterSet.rows.empty());
    for (std::size_t i = 0; i < letterSet.rows.size(); ++i)
        QCOMPARE(letterSet.rows[i].key.toString(), QString(u' ' + QString::number(i + 1)));
}

void tst_QuestionTable::everyRowHoldsFourNamesOfItsSet()
{
    QFETCH(int, set);
    const LetterSet &letterSet = letterSets()[set];
    const QStringList names = letterNames(letterSet);
    for (const Question &row : letterSet.rows) {
        for (QStringView name : row.names)
            QVERIFY2(names.contains(name), qPrintable(row.key + u": "_s + name));
    }
}

void tst_QuestionTable::onlyMarkedRowsRepeatAName()
{
    // A row that holds a name twice asks it in two places at once: only where the table says so.
    QFETCH(int, set);
    // This holds both ways: an unmarked row with a repeated name fails, and so does a marked row
    // with four different names. "lam lam mim nun" has 3 distinct names, so it has to be marked.
    for (const Question &row : letterSets()[set].rows)
        QCOMPARE(distinctNames(row) < 4, row.repeatsAName);
}

void tst_QuestionTable::everyLetterOfASetStandsInItsRows()
{
    // In the classic set some letters stand in one row only (he, hı); the whole alphabet gives every
    // letter at least three rows.
    QFETCH(int, set);
    const LetterSet &letterSet = letterSets()[set];
    // Compared by address, so classicSet() has to return the very entry that letterSets() holds; a
    // copy would be asked for three rows and fail on he.
    const int fewest = &letterSet == &classicSet() ? 1 : 3;
    for (const Letter *letter : letterSet.letters)
        QVERIFY2(rowsWith(letterSet, letter->name) >= fewest, qPrintable(letter->name.toString()));
}

void tst_QuestionTable::everyNameHasAGlyphAPictureAndARecording()
{
    QFileInfo font(QStringLiteral(ELIFBA_ARABIC_FONT));
    // Skipping here leaves out the picture and recording checks below as well.
    if (!font.exists())
        QSKIP("the letter pictures' font is not on this machine");
    const QRawFont raw(font.filePath(), 100);
    QVERIFY(raw.isValid());
    for (const Letter &letter : allLetters()) {
        QVERIFY2(!letter.text.isEmpty(), qPrintable(letter.name.toString()));
        // Gathers the plain writing and those on a seat, so that both pass the same two checks.
        QStringList texts { letter.text.toString() };
        for (const Seat &seat : letter.seats)
            texts.append(seat.text.toString());
        for (const QString &text : texts) {
            // Positional forms are drawn from the plain letters, never from presentation forms.
            for (const QChar c : text) {
                QVERIFY2(raw.supportsCharacter(c), qPrintable(letter.name.toString()));
                // The Arabic presentation forms begin at U+FB50. A plain letter such as U+0626
                // passes, while its initial presentation form U+FE8B would fail.
                QVERIFY2(c.unicode() < 0xFB50, qPrintable(letter.name.toString()));
            }
        }
#ifdef ELIFBA_APP_DIR
        // QFileInfo gives size 0 for a file that does not exist, so the checks below catch a
        // missing file as well as an empty one.
        const QString app = QStringLiteral(ELIFBA_APP_DIR);
        QVERIFY2(
            QFileInfo(app + u"/resimler/"_s + letter.name + u".bmp"_s).size() > 0, qPrintable(letter.name.toString()));
        QVERIFY2(
            QFileInfo(app + u"/sesler/"_s + letter.name + u".wma"_s).size() > 0, qPrintable(letter.name.toString()));
#endif
    }
}

void tst_QuestionTable::groupsAreNamedByTheirFirstLetter()
{
    QSet<QStringView> seen;
    for (const Letter &letter : allLetters()) {
        // A group is named by one of its letters, and that letter must belong to the group itself,
        // so one lookup reaches the head. The order check compares addresses, which relies on
        // findLetter() pointing into the table allLetters() gives; a head compared with itself is
        // equal and passes.
        const Letter *head = findLetter(letter.group);
        QVERIFY2(head, qPrintable(letter.group.toString()));
        QCOMPARE(head->group, letter.group);
        // The group's name comes first in textbook order.
        QVERIFY2(head <= &letter, qPrintable(letter.name.toString()));
        seen.insert(letter.name);
    }
    // A name used twice would be held once in the set and make it smaller than the table.
    QCOMPARE(seen.size(), qsizetype(allLetters().size()));
}

void tst_QuestionTable::hemzeIsWrittenAsAReaderMeetsIt()
{
    // On elif at the start of a word, on ye in the middle, on the line alone and at the end; every seat is a
    // letter of the table, and a seated hemze joins as its seat does.
    const Letter &hemze = *findLetter(u"hemze");
    // An empty seat means that the hemze stands on the line; there is then no seat letter to look
    // up, and the joining is left to the joinedSides() checks below.
    const struct
    {
        LetterForm form;
        QStringView text;
        QStringView seat;
    } expected[] = {
        { LetterForm::Alone, u"\u0621", u"" },
        { LetterForm::Initial, u"\u0623", u"elif" },
        { LetterForm::Medial, u"\u0626", u"ye" },
        { LetterForm::Final, u"\u0621", u"" },
    };
    for (const auto &[form, text, seat] : expected) {
        const FormWriting writing = formWriting(hemze, form);
        QCOMPARE(writing.text, text);
        QCOMPARE(writing.seat, seat);
        if (!seat.isEmpty())
            QCOMPARE(writing.joining, findLetter(seat)->joining);
    }
    // In the middle it sits on ye and joins on both sides; at the end it stands on the line and
    // joins on neither.
    QCOMPARE(joinedSides(hemze, LetterForm::Medial), (JoinedSides { true, true }));
    QCOMPARE(joinedSides(hemze, LetterForm::Final), JoinedSides {});
    for (const Letter &letter : allLetters()) {
        for (const Seat &seat : letter.seats) {
            QVERIFY2(findLetter(seat.seat), qPrintable(seat.seat.toString()));
            // A seat carries its own copy of the joining, which must stay equal to that of the
            // letter it names.
            QCOMPARE(seat.joining, findLetter(seat.seat)->joining);
            QVERIFY(seat.text != letter.text);
        }
    }
}

void tst_QuestionTable::classicSetDealsTheRowsItAlwaysHas()
{
    // The classic drill's content, written out once here and nowhere else: a change to the letter table
    // that moves, adds or drops a classic row fails this test.
    const char *const rows[] = {
        "elif be te se",
        "be cim te ha",
        "te cim se ze",
        "se ayın kef kaf",
        "cim sin tı ğayın",
        "ha sin ra ayın",
        "hı kef kaf be",
        "dal zel ra zı",
        "zel vav elif nun",
        "ayın zel ğayın tı",
        "ğayın ayın lam zı",
        "kaf kef sad sin",
        "kef şın ayın ra",
        "ra ze dal kaf",
        "ze dal mim nun",
        "sin tı zı lamelif",
        "sad dad tı ye",
        "dad ye sad şın",
        "tı ye elif be",
        "zı ye şın kaf",
        "lam lam mim nun",
        "mim vav kaf şın",
        "nun cim te se",
        "vav ye kaf elif",
        "he lamelif ye se",
        "lamelif be te se",
        "ye ra kaf kef",
        "elif cim zel ra",
        "be te se ra",
        "te kaf se be",
        "se nun lamelif ra",
        "cim nun lamelif ra",
        "ha kaf nun ze",
        "zel ra be se",
        "ayın kaf ğayın kef",
        "ğayın ze ra te",
        "kaf ze lamelif kef",
        "kef zel ra be",
        "ra zel dal kaf",
        "ze kaf kef nun",
        "sin şın tı zı",
    };
    const LetterSet &classic = classicSet();
    QCOMPARE(classic.id, u"klasik");
    // A failed QCOMPARE leaves the test, so the loop below cannot index past the end of either
    // list.
    QCOMPARE(classic.rows.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Question &row = classic.rows[i];
        QCOMPARE(row.key.toString(), u' ' + QString::number(i + 1));
        // The names hold letters such as ı, ş and ğ, so the literals have to be read as UTF-8 to
        // match.
        QCOMPARE(namesOf(row).join(u' '), QString::fromUtf8(rows[i]));
    }
    // The order of the letters is fixed apart from that of the rows: ayın opens row 10 but is the
    // 18th name here.
    const QStringList expected { u"elif"_s, u"be"_s, u"te"_s, u"se"_s, u"cim"_s, u"ha"_s, u"hı"_s, u"dal"_s, u"zel"_s,
        u"ra"_s, u"ze"_s, u"sin"_s, u"şın"_s, u"sad"_s, u"dad"_s, u"tı"_s, u"zı"_s, u"ayın"_s, u"ğayın"_s, u"kaf"_s,
        u"kef"_s, u"lam"_s, u"mim"_s, u"nun"_s, u"vav"_s, u"he"_s, u"lamelif"_s, u"ye"_s };
    QCOMPARE(letterNames(classic), expected);
}

void tst_QuestionTable::osmanlicaIsTheWholeAlphabet()
{
    const LetterSet &whole = osmanlicaSet();
    // Every letter of the table, in its order.
    QCOMPARE(letterNames(whole), letterNames());
    // The classic questions first, then the whole alphabet's own, where each letter that the classic
    // set lacks stands beside a letter of its look-alike group.
    const LetterSet &classic = classicSet();
    // There must be rows beyond the classic ones, or the second loop would check nothing.
    QVERIFY(whole.rows.size() > classic.rows.size());
    // Question n asks the same four names in both sets. The keys are left to the test that numbers
    // the rows.
    for (std::size_t i = 0; i < classic.rows.size(); ++i)
        QCOMPARE(whole.rows[i].names, classic.rows[i].names);
    const QStringList classicNames = letterNames(classic);
    for (std::size_t i = classic.rows.size(); i < whole.rows.size(); ++i) {
        const Question &row = whole.rows[i];
        for (QStringView name : row.names) {
            if (classicNames.contains(name))
                continue;
            const Letter *letter = findLetter(name);
            // The name itself has to be left out: it shares its own group, so the check would
            // otherwise pass for any row.
            const bool besideALookAlike = std::any_of(row.names.begin(), row.names.end(),
                [&](QStringView other) { return other != name && findLetter(other)->group == letter->group; });
            QVERIFY2(besideALookAlike, qPrintable(row.key + u": "_s + name));
        }
    }
}

void tst_QuestionTable::lookupTakesOnlyTheExactKey_data()
{
    // Taken from the table, so the edge cases move with it: with 41 rows, " 41" finds the last and
    // " 42" finds none.
    const int last = int(classicSet().rows.size());
    const QString lastKey = u' ' + QString::number(last);
    QTest::addColumn<QString>("text");
    // Rows count from 1 as the keys do, which leaves 0 free to mean that nothing is found.
    QTest::addColumn<int>("row"); // 0: no row
    QTest::addRow("\" 7\"") << u" 7"_s << 7;
    QTest::addRow("the last row") << lastKey << last;
    QTest::addRow("\"7\" without blank") << u"7"_s << 0;
    QTest::addRow("\" 07\" leading zero") << u" 07"_s << 0;
    QTest::addRow("\" 7 \" trailing blank") << u" 7 "_s << 0;
    QTest::addRow("\"  7\" two blanks") << u"  7"_s << 0;
    QTest::addRow("\" 0\"") << u" 0"_s << 0;
    QTest::addRow("one past the last row") << u' ' + QString::number(last + 1) << 0;
    QTest::addRow("\"-7\"") << u"-7"_s << 0;
    QTest::addRow("\"Text2\" initial") << u"Text2"_s << 0;
    QTest::addRow("empty") << QString() << 0;
}

void tst_QuestionTable::lookupTakesOnlyTheExactKey()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    const Question *found = findQuestion(classicSet(), text);
    if (row == 0)
        QCOMPARE(found, nullptr);
    else
        QCOMPARE(found, &classicSet().rows[row - 1]);
}

void tst_QuestionTable::unmatchedTextLeavesSlotsAlone_data()
{
    lookupTakesOnlyTheExactKey_data();
}

void tst_QuestionTable::unmatchedTextLeavesSlotsAlone()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    Drill drill;
    drill.load(1, 1);
    // Discards the loads made by showing the first question, so that those taken below come from
    // the text alone.
    drill.takeLoads();
    drill.form.Text2.setText(text);
    if (row == 0) {
        // Text that matches no row leaves the first question's names in place and loads no picture
        // again, not even the same ones.
        QCOMPARE(drill.slotNames(), namesOf(classicSet().rows.front()));
        QVERIFY(drill.takeLoads().isEmpty());
    } else {
        // One slot is enough to show that the row changed: " 7" puts hı first, where the opening
        // row has elif. The order of all four is checked in everyRowFillsItsSlotsInOrder().
        QCOMPARE(drill.slotNames()[0], classicSet().rows[row - 1].names[0]);
    }
}

void tst_QuestionTable::everyRowFillsItsSlotsInOrder()
{
    QFETCH(int, set);
    const LetterSet &letterSet = letterSets()[set];
    // The drill is given this one set, so a key that several sets share is looked up in the set
    // under test.
    Drill drill(QStringLiteral("Elifba"), { &letterSet });
    drill.load(1, 1);
    // One drill goes through all the rows, so each must replace what the row before it left in the
    // slots.
    for (const Question &row : letterSet.rows) {
        drill.form.Text2.setText(row.key.toString());
        const QStringList expected = namesOf(row);
        QCOMPARE(drill.slotNames(), expected);
        // Each picture shows the file named by its cell.
        const auto &c = drill.form.controls();
        const std::array<PictureBox *, 4> pictures { c.Image1, c.Image2, c.Image3, c.Image4 };
        for (int slot = 0; slot < 4; ++slot)
            QCOMPARE(pictures[slot]->picturePath(), drill.folder.picturePath(expected[slot] + u".bmp"));
    }
    // Looked at once, after the last row, so it covers the loads of the whole run.
    QVERIFY(drill.failures.isEmpty());
}

void tst_QuestionTable::manualPageListsTheLetters()
{
    // The built manual page names every letter once, in textbook order, in one list; and every count of
    // letter names, pictures or recordings it gives is the table's.
    QFile file(QStringLiteral(ELIFBA_MANUAL_PAGE));
    if (!file.open(QIODevice::ReadOnly))
        QSKIP("this build makes no manual page");
    // Line breaks inside the list are blanks.
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList names = letterNames();
    // Matches text between a colon at the end of a line and a full stop at the end of a line. The
    // text may run over several lines but holds no other colon or full stop, so a match stays
    // within one list.
    const QRegularExpression listed(u":\n([^.:]+)\\.\n"_s);
    bool found = false;
    for (const QRegularExpressionMatch &match : listed.globalMatch(text)) {
        // simplified() turns line breaks and runs of blanks into single blanks. The comparison is
        // of the whole list, so a name missing, added or out of place fails.
        if (match.captured(1).simplified() == names.join(u' '))
            found = true;
    }
    QVERIFY2(found, qPrintable(u"no list of the names in textbook order: "_s + names.join(u' ')));
    const QRegularExpression count(u"\\b(\\d+) (?:letter names|letter pictures|spoken names|recordings)\\b"_s);
    // The four kinds share one number because the table has one picture and one recording for each
    // name.
    for (const QRegularExpressionMatch &match : count.globalMatch(text))
        QCOMPARE(match.captured(1).toInt(), int(names.size()));
}

// The test class is declared in this source file, so its moc output has to be included here, after
// the class.
QTEST_MAIN(tst_QuestionTable)
#include "tst_questiontable.moc"
