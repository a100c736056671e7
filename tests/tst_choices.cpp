// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Choosing the letter set and the form: the menu, reached by mouse and by key, and the file that keeps
// the choice between runs, and the spellings of a choice that the command line takes.

#include "drillfixture.h"
#include "ordinaryuser.h"

#include "app/choicestore.h"
#include "app/commandline.h"
#include "runtime/formlabel.h"
#include "runtime/notice.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// Stores choices in temporary folders and reads them back through a second ChoiceStore, so that
// what is compared has passed through the file. The tests of missing permission change modes with
// chmod and then act as an OrdinaryUser inside a block of their own; the block has to end before
// modes are restored and files looked at. The menu tests find the open menu among the top-level
// widgets of the application, and cleanup closes it. Notices go to a sink that is set for the
// whole process and has to be taken back by the test that set it.
class tst_Choices : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void nothingKeptIsTheClassicDrill();
    void aChoiceSurvivesARestart_data();
    void aChoiceSurvivesARestart();
    void loadingWritesNothing();
    void aFileItCannotReadIsLeftAlone_data();
    void aFileItCannotReadIsLeftAlone();
    void aFolderItCannotWriteKeepsNothing();
    void aStoreWithoutFileKeepsNothing();
    void aChoiceNotKeptIsToldOnce();
    void menuOpensByMouseAndByKey_data();
    void menuOpensByMouseAndByKey();
    void menuEntryChangesTheDrill_data();
    void menuEntryChangesTheDrill();
    void commandLineSpellings_data();
    void commandLineSpellings();
};

namespace {

// The pointer is followed without a check: the tests rely on the set with this id being there.
const LetterSet &whole()
{
    return *findLetterSet(u"osmanlica");
}

// The file lies in a folder that the temporary directory does not have yet, so the tests can also
// see whether that folder was made.
QString fileIn(const QTemporaryDir &dir)
{
    return dir.filePath(u"elifba/elifba.ini"_s);
}

// A QVERIFY that fails in here leaves this helper only; the calling test is marked as failed but
// runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, the same as a file with nothing in it.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file and folder under the folder, as paths from it.
QStringList treeOf(const QString &folder)
{
    // A folder is listed before what it holds, and the inner paths get its name in front:
    // "elifba", then "elifba/elifba.ini". Hidden entries are included, so a leftover hidden file
    // would show up too.
    QStringList tree;
    QDir dir(folder);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        tree.append(entry.fileName());
        if (entry.isDir()) {
            for (const QString &inner : treeOf(entry.filePath()))
                tree.append(entry.fileName() + u'/' + inner);
        }
    }
    return tree;
}

// A popup menu is a top-level widget. Menus that exist but are not shown are passed over, and null
// means that none is open.
QMenu *openMenu()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *menu = qobject_cast<QMenu *>(widget); menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

QStringList checkedEntries(const QMenu *menu)
{
    QStringList checked;
    for (const QAction *action : menu->actions()) {
        if (action->isChecked())
            checked.append(action->text());
    }
    return checked;
}

// A separator in a QMenu can carry a text as the heading of a section, so one with the wanted text
// must not be taken for the entry.
QAction *entryNamed(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text && !action->isSeparator())
            return action;
    }
    return nullptr;
}

} // namespace

// Qt Test calls this after each test and each of its rows, failed ones too. A menu left open would
// otherwise be found by openMenu in the next row.
void tst_Choices::cleanup()
{
    if (QMenu *menu = openMenu())
        menu->close();
}

// A missing file is the normal first start, not a file that could not be read, so leftAlone stays
// false.
void tst_Choices::nothingKeptIsTheClassicDrill()
{
    QTemporaryDir config;
    ChoiceStore store(fileIn(config));
    const DrillChoice choice = store.load();
    QCOMPARE(choice, DrillChoice {});
    QCOMPARE(choice.letterSet, &classicSet());
    QCOMPARE(choice.forms, FormChoice::Alone);
    QVERIFY(!store.leftAlone());
}

// Crosses each letter set with each form choice. The set travels as its index and the form as its
// number, which the test turns back into a DrillChoice.
void tst_Choices::aChoiceSurvivesARestart_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("forms");
    for (std::size_t set = 0; set < letterSets().size(); ++set) {
        for (const FormChoiceName &name : formChoices) {
            QTest::addRow("%s, %s", qPrintable(letterSets()[set].id.toString()), qPrintable(name.id.toString()))
                << int(set) << int(name.choice);
        }
    }
}

// Saving and loading use separate stores, as two runs of the program would; a value merely
// remembered in the first object could not pass.
void tst_Choices::aChoiceSurvivesARestart()
{
    QFETCH(int, set);
    QFETCH(int, forms);
    QTemporaryDir config;
    const DrillChoice chosen { &letterSets()[set], FormChoice(forms) };
    QVERIFY(ChoiceStore(fileIn(config)).save(chosen));
    QVERIFY(QFileInfo(fileIn(config)).isFile());
    QCOMPARE(ChoiceStore(fileIn(config)).load(), chosen);
}

void tst_Choices::loadingWritesNothing()
{
    // Started as always, the drill reads and writes nothing: not even its folder is made.
    QTemporaryDir config;
    ChoiceStore(fileIn(config)).load();
    QVERIFY(treeOf(config.path()).isEmpty());
    // A kept choice is read and left as it was.
    QVERIFY(ChoiceStore(fileIn(config)).save({ &whole(), FormChoice::Final }));
    const QByteArray kept = contents(fileIn(config));
    const QDateTime written = QFileInfo(fileIn(config)).lastModified();
    // Lets the clock move on, so that a rewrite with the same bytes would still show as a later
    // modification time.
    QTest::qWait(20);
    ChoiceStore(fileIn(config)).load();
    QCOMPARE(contents(fileIn(config)), kept);
    QCOMPARE(QFileInfo(fileIn(config)).lastModified(), written);
    // The exact list also rules out a lock file or a temporary file left beside the kept one.
    QCOMPARE(treeOf(config.path()), (QStringList { u"elifba"_s, u"elifba/elifba.ini"_s }));
}

// One bad value spoils the whole file: the second row names a valid set, yet the test expects the
// default set as well as the default form.
void tst_Choices::aFileItCannotReadIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("unreadable");
    QTest::addRow("unknown set") << "[drill]\nalphabet=latin\nforms=sonda\n"_ba << false;
    QTest::addRow("unknown form") << "[drill]\nalphabet=osmanlica\nforms=yukarıda\n"_ba << false;
    QTest::addRow("no permission to read") << "[drill]\nalphabet=osmanlica\nforms=sonda\n"_ba << true;
}

// After a file that it could not make sense of, the store refuses to save as well, so that the
// user's file is not overwritten with a choice made later.
void tst_Choices::aFileItCannotReadIsLeftAlone()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, unreadable);
    QTemporaryDir config;
    // QTemporaryDir makes its folder for the owner alone. The ordinary user has to be able to pass
    // through it to reach the file.
    QVERIFY(::chmod(QFile::encodeName(config.path()).constData(), 0755) == 0);
    const QString file = fileIn(config);
    writeFile(file, bytes);
    if (unreadable)
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0) == 0);
    {
        // Root reads every file: the unreadable one is read as an ordinary user, who may not write it either.
        std::optional<OrdinaryUser> user;
        // The user is changed for the unreadable row only, and the optional gives the old user
        // back at the end of the block.
        if (unreadable)
            user.emplace();
        // Shows that the file can be seen from here, so the failed load is due to the file's own
        // mode and not to the folders above it.
        QVERIFY(QFileInfo(file).exists());
        ChoiceStore store(file);
        QCOMPARE(store.load(), DrillChoice {});
        QVERIFY(store.leftAlone());
        QVERIFY(!store.save({ &whole(), FormChoice::Medial }));
    }
    // The mode has to be as it was set: a file replaced by the refused save would most likely be
    // readable again.
    QCOMPARE(QFileInfo(file).permissions() & QFileDevice::ReadOwner ? 1 : 0, unreadable ? 0 : 1);
    // Opens the file for reading again, which the comparison of its bytes needs when the tests do
    // not run as root.
    QVERIFY(::chmod(QFile::encodeName(file).constData(), 0644) == 0);
    QCOMPARE(contents(file), bytes);
}

void tst_Choices::aFolderItCannotWriteKeepsNothing()
{
    // A read-only home: the choice cannot be kept, and the store says so.
    QTemporaryDir home;
    QVERIFY(::chmod(QFile::encodeName(home.path()).constData(), 0555) == 0); // readable, not writable
    {
        const OrdinaryUser user;
        ChoiceStore store(fileIn(home));
        QCOMPARE(store.load(), DrillChoice {});
        QVERIFY(!store.save({ &whole(), FormChoice::Initial }));
    }
    // Write permission has to come back before the test ends, or an ordinary user's QTemporaryDir
    // could not clear up after itself.
    QVERIFY(::chmod(QFile::encodeName(home.path()).constData(), 0755) == 0);
    QVERIFY(treeOf(home.path()).isEmpty());
}

// An empty path turns the store off: saving reports success, where the read-only home above
// reports failure.
void tst_Choices::aStoreWithoutFileKeepsNothing()
{
    // A run told its choice on the command line: nothing is read, and a choice is "kept" without a trace.
    ChoiceStore store { QString() };
    QCOMPARE(store.load(), DrillChoice {});
    QVERIFY(store.save({ &whole(), FormChoice::Mixed }));
}

void tst_Choices::aChoiceNotKeptIsToldOnce()
{
    QStringList notices;
    // The sink holds a reference to the local list, so it has to be removed before the test
    // returns. That is why it is cleared ahead of the checks, which leave the function when they
    // fail.
    runtime::setNoticeSink([&](const QString &message) { notices.append(message); });
    QTemporaryDir home;
    QVERIFY(::chmod(QFile::encodeName(home.path()).constData(), 0555) == 0);
    {
        const OrdinaryUser user;
        ChoiceStore store(fileIn(home));
        store.load();
        // Both calls fail to keep the choice, but on one store only the first may speak.
        store.keep(nullptr, { &whole(), FormChoice::Initial });
        store.keep(nullptr, { &whole(), FormChoice::Final });
    }
    QVERIFY(::chmod(QFile::encodeName(home.path()).constData(), 0755) == 0);
    runtime::setNoticeSink({});
    QCOMPARE(notices.size(), 1);
    QVERIFY(notices[0].contains(QDir::toNativeSeparators(fileIn(home))));
    // Where it can be kept, nothing is said.
    ChoiceStore writable(fileIn(home));
    // This store has told nothing yet, so a size that stays at 1 means success was silent, not
    // that the notice was already used up.
    runtime::setNoticeSink([&](const QString &message) { notices.append(message); });
    writable.keep(nullptr, { &whole(), FormChoice::Final });
    runtime::setNoticeSink({});
    QCOMPARE(notices.size(), 1);
    QCOMPARE(ChoiceStore(fileIn(home)).load(), (DrillChoice { &whole(), FormChoice::Final }));
}

void tst_Choices::menuOpensByMouseAndByKey_data()
{
    QTest::addColumn<int>("key"); // 0: a click on the menu button
    QTest::addRow("click") << 0;
    QTest::addRow("F10") << int(Qt::Key_F10);
    QTest::addRow("menu key") << int(Qt::Key_Menu);
}

// The drill starts with a set and a form other than the defaults, so the check marks can only
// match if they follow the drill's own choice.
void tst_Choices::menuOpensByMouseAndByKey()
{
    QFETCH(int, key);
    Drill drill(u"Elifba"_s, { &whole(), FormChoice::Final });
    drill.load(1, 1);
    FormLabel *button = drill.form.controls().Menu1;
    QVERIFY(button->toolTip().contains(u"F10"_s));
    if (key == 0)
        QTest::mouseClick(button, Qt::LeftButton);
    else
        QTest::keyClick(drill.form.window().windowHandle(), Qt::Key(key));
    QMenu *menu = openMenu();
    QVERIFY(menu);
    // The entries the drill now deals by are checked, and the keys start on one of them.
    QCOMPARE(checkedEntries(menu), (QStringList { u"Osmanlıca"_s, u"Sonda"_s }));
    QVERIFY(menu->activeAction() && menu->activeAction()->isChecked());
    // Two rows of pixels are added below the button, because a menu that opens directly under it
    // touches but does not overlap. A button 20 pixels high covers rows 0 to 19, and a menu
    // starting at row 20 meets only the taller rectangle.
    QVERIFY(menu->geometry().intersects(QRect(button->mapToGlobal(QPoint(0, 0)), button->size() + QSize(0, 2))));
    QVERIFY(drill.failures.isEmpty());
}

// An entry changes one half of the choice and keeps the other: "Başta" stays with the classic set,
// "Osmanlıca" with the letters alone. The last row picks what is already chosen.
void tst_Choices::menuEntryChangesTheDrill_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("forms");
    QTest::addRow("Osmanlıca") << u"Osmanlıca"_s << u"osmanlica"_s << int(FormChoice::Alone);
    QTest::addRow("Başta") << u"Başta"_s << u"klasik"_s << int(FormChoice::Initial);
    QTest::addRow("Karışık") << u"Karışık"_s << u"klasik"_s << int(FormChoice::Mixed);
    QTest::addRow("Tek başına, as it is") << u"Tek başına"_s << u"klasik"_s << int(FormChoice::Alone);
}

void tst_Choices::menuEntryChangesTheDrill()
{
    QFETCH(QString, entry);
    QFETCH(QString, set);
    QFETCH(int, forms);
    const DrillChoice expected { findLetterSet(set), FormChoice(forms) };
    // Picking the current choice again must neither deal nor tell anyone, so nothing is queued for
    // that row.
    const bool changes = !(expected == DrillChoice {});
    Drill drill;
    drill.load(1, 1);
    QList<DrillChoice> told;
    drill.form.onChoiceMade([&](const DrillChoice &choice) { told.append(choice); });
    QTest::mouseClick(drill.form.controls().Menu1, Qt::LeftButton);
    QMenu *menu = openMenu();
    QVERIFY(menu);
    if (changes) {
        // The new choice deals a new turn at once: its form first where one is drawn.
        drill.random.rows = expected.letterSet->rows.size();
        // Only the mixed choice draws a form; with a fixed one, a queued form would stay behind
        // and the check for an empty queue would fail.
        if (expected.forms == FormChoice::Mixed)
            drill.random.queueForm(LetterForm::Medial);
        drill.random.queueTurn(2, 3);
    }
    QAction *action = entryNamed(menu, entry);
    QVERIFY(action);
    action->trigger();
    QCOMPARE(drill.form.choice(), expected);
    // The listener is called once with the new choice, or not at all where nothing changed.
    QCOMPARE(told, changes ? QList<DrillChoice> { expected } : QList<DrillChoice> {});
    QCOMPARE(drill.random.pending(), 0u);
    if (changes)
        QCOMPARE(drill.form.Text2.text(), u" 2"_s);
    // The three counts are read as one string: "000" means that each of them is still 0.
    QCOMPARE(drill.form.Label2.text() + drill.form.Label3.text() + drill.form.Label6.text(), u"000"_s);
    QVERIFY(drill.failures.isEmpty());
}

void tst_Choices::commandLineSpellings_data()
{
    // As a teacher types them in a shortcut: the id, or the menu's words in any case, Turkish or not.
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("set"); // the id it means, or empty
    QTest::addColumn<QString>("form");
    QTest::addRow("klasik") << u"klasik"_s << u"klasik"_s << QString();
    // The capital here is the dotted İ, and in "OSMANLICA" below the undotted I. Lower-casing by
    // the rules of one language alone gets one of the two wrong, so both are listed.
    QTest::addRow("KLASİK") << u"KLASİK"_s << u"klasik"_s << QString();
    QTest::addRow("osmanlıca") << u"osmanlıca"_s << u"osmanlica"_s << QString();
    QTest::addRow("OSMANLICA") << u"OSMANLICA"_s << u"osmanlica"_s << QString();
    QTest::addRow("Osmanlica") << u"Osmanlica"_s << u"osmanlica"_s << QString();
    QTest::addRow("tek başına") << u"tek başına"_s << QString() << u"tek"_s;
    QTest::addRow("başta") << u"başta"_s << QString() << u"basta"_s;
    QTest::addRow("BAŞTA") << u"BAŞTA"_s << QString() << u"basta"_s;
    QTest::addRow("Ortada") << u"Ortada"_s << QString() << u"ortada"_s;
    QTest::addRow("sonda") << u"sonda"_s << QString() << u"sonda"_s;
    QTest::addRow("karışık") << u"karışık"_s << QString() << u"karisik"_s;
    QTest::addRow("KARIŞIK") << u"KARIŞIK"_s << QString() << u"karisik"_s;
    // Neither the id "karisik" nor the menu's "karışık": a mixture of the two spellings is not
    // accepted, and neither is a shortened word such as "bast" below.
    QTest::addRow("karişik") << u"karişik"_s << QString() << QString();
    QTest::addRow("bast") << u"bast"_s << QString() << QString();
}

// Each spelling is given to both lookups, so a word for a set must not pass as a form, nor the
// other way round. No match becomes an empty string for the comparison.
void tst_Choices::commandLineSpellings()
{
    QFETCH(QString, given);
    QFETCH(QString, set);
    QFETCH(QString, form);
    const LetterSet *spelledSet = letterSetSpelled(given);
    QCOMPARE(spelledSet ? spelledSet->id.toString() : QString(), set);
    const std::optional<FormChoice> spelledForm = formChoiceSpelled(given);
    QCOMPARE(spelledForm ? formChoiceName(*spelledForm).id.toString() : QString(), form);
}

QTEST_MAIN(tst_Choices)
#include "tst_choices.moc"
