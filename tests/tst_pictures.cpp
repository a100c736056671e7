// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drillfixture.h"
#include "ordinaryuser.h"

#include "content/assetpaths.h"
#include "runtime/failure.h"
#include "runtime/picturebox.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QtEndian>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Tests how letter pictures are found, read and put in the four slots of a drill, and what happens
// when one cannot be read. The lower tests build image bytes in memory, write them into a
// temporary folder and load them straight into a PictureBox, where a bad file must throw a Failure
// that names the path and the reason. The upper ones run a whole Drill on its own folder with a
// scripted random source, then compare the paths in the slots, the log of loads and the recorded
// failures. In those, random values are queued before the turn that uses them, and takeLoads()
// empties the log, so a call between turns marks where the next turn's loads begin.
class tst_Pictures : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a test with its rows by name, the test's own plus _data, so the two slots must
    // be renamed together.
    void pathScheme_data();
    void pathScheme();
    void badPictureIsNamed_data();
    void badPictureIsNamed();
    void goodPicturesLoad_data();
    void goodPicturesLoad();
    void missingPictureInSlot3StopsTheTurn();
    void folderWithBlanksAndTurkishLetters();
    void formPicturesComeFromTheirFolders_data();
    void formPicturesComeFromTheirFolders();
    void mixedFormsRedrawAKeptRow();
    void missingFormPictureStopsTheTurn();
    void newChoiceRedrawsTheTurn();
};

namespace {

// Each value needs both a row in badPictureIsNamed_data() and a case in badPictureIsNamed() that
// builds it. Png is a sound image in a format the loader must refuse, unlike NotAnImage, which is
// plain text.
enum class Fault { Missing, Empty, Truncated, NotAnImage, Folder, Unreadable, HugeHeader, Fifo, Png };

// Encodes a plain one-colour picture in memory, so the tests need no image files of their own. The
// format is the one Qt's image writer knows by that name; the file name given later has no part in
// it.
QByteArray bitmapBytes(QSize size, const char *format = "BMP")
{
    QImage picture(size, QImage::Format_RGB888);
    picture.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// A QVERIFY that fails here marks the test as failed but returns only from this helper, so the
// caller goes on. The bytes reach the disk when file is closed by its destructor, before the
// caller reads the path.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A bitmap header that claims 100000 by 100000 pixels, followed by a few bytes of pixels.
QByteArray hugeBitmapHeader()
{
    QByteArray bytes = bitmapBytes(QSize(4, 4));
    // In a BMP file the width stands at byte 18 and the height at byte 22, both as little-endian
    // 32-bit numbers. Only these change, so the file still begins as a proper bitmap and the
    // loader must refuse it for its size.
    qToLittleEndian<qint32>(100000, bytes.data() + 18);
    qToLittleEndian<qint32>(100000, bytes.data() + 22);
    return bytes;
}

} // namespace

void tst_Pictures::pathScheme_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("recording");
    QTest::addRow("ordinary folder") << u"/opt/elifba"_s << u"/opt/elifba/resimler/ğayın.bmp"_s
                                     << u"/opt/elifba/sesler/ğayın.wma"_s;
    // The root folder already ends in a slash: the path must be /resimler/..., not //resimler/...
    QTest::addRow("root folder") << u"/"_s << u"/resimler/ğayın.bmp"_s << u"/sesler/ğayın.wma"_s;
    QTest::addRow("blanks and Turkish letters") << u"/home/ayşe/Elif Ba"_s << u"/home/ayşe/Elif Ba/resimler/ğayın.bmp"_s
                                                << u"/home/ayşe/Elif Ba/sesler/ğayın.wma"_s;
}

void tst_Pictures::pathScheme()
{
    QFETCH(QString, folder);
    QFETCH(QString, picture);
    QFETCH(QString, recording);
    QCOMPARE(assets::letterPicturePath(folder, u"ğayın"_s), picture);
    QCOMPARE(assets::letterRecordingPath(folder, u"ğayın"_s), recording);
    // The answer pictures lie beside the letters, so their paths come from the letter's by
    // changing the file name: /opt/elifba/resimler/ğayın.bmp gives /opt/elifba/resimler/doğru.bmp.
    QCOMPARE(assets::rightAnswerPicturePath(folder), QString(picture).replace(u"ğayın.bmp"_s, u"doğru.bmp"_s));
    QCOMPARE(assets::wrongAnswerPicturePath(folder), QString(picture).replace(u"ğayın.bmp"_s, u"yanlış.bmp"_s));
}

void tst_Pictures::badPictureIsNamed_data()
{
    // The reason is only a piece of the message, searched for with contains(), so the wording
    // around it may change without breaking a row.
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("reason");
    QTest::addRow("missing") << Fault::Missing << u"bulunamadı"_s;
    QTest::addRow("empty") << Fault::Empty << u"boş"_s;
    QTest::addRow("truncated") << Fault::Truncated << u"okunamadı"_s;
    QTest::addRow("not an image") << Fault::NotAnImage << u"BMP ya da JPEG"_s;
    QTest::addRow("a folder") << Fault::Folder << u"klasör"_s;
    QTest::addRow("unreadable") << Fault::Unreadable << u"açılamadı"_s;
    QTest::addRow("huge header") << Fault::HugeHeader << u"boyut"_s;
    QTest::addRow("a pipe, which would block a reader") << Fault::Fifo << u"sıradan bir dosya değil"_s;
    QTest::addRow("PNG under a .bmp name") << Fault::Png << u"BMP ya da JPEG"_s;
}

void tst_Pictures::badPictureIsNamed()
{
    QFETCH(Fault, fault);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"ğayın.bmp"_s);
    switch (fault) {
    case Fault::Missing:
        break;
    case Fault::Empty:
        writeFile(path, {});
        break;
    case Fault::Truncated:
        // At 24 bits a pixel a row takes 306 * 3 = 918 bytes, padded to 920, so the whole bitmap
        // is 54 + 242 * 920 = 222694 bytes. Cut at 40000 it keeps a sound header and about 43
        // rows: the fault shows only when the pixels are read.
        writeFile(path, bitmapBytes(QSize(306, 242)).left(40000));
        break;
    case Fault::NotAnImage:
        writeFile(path, "Bu bir resim değil.\n");
        break;
    case Fault::Folder:
        QVERIFY(QDir().mkdir(path));
        break;
    case Fault::Unreadable:
        writeFile(path, bitmapBytes(QSize(4, 4)));
        QVERIFY(QFile::setPermissions(path, {}));
        break;
    case Fault::HugeHeader:
        writeFile(path, hugeBitmapHeader());
        break;
    case Fault::Fifo:
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Fault::Png:
        writeFile(path, bitmapBytes(QSize(4, 4), "PNG"));
        break;
    }

    // Root may read a file whatever its permission bits, so this case needs an ordinary user to
    // fail at all. Being declared after dir, user is destroyed before the temporary folder is
    // removed.
    std::optional<OrdinaryUser> user;
    if (fault == Fault::Unreadable) {
        // Root's group stays in force, so the folder must let both group and others in.
        QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ExeGroup | QFile::ExeOther);
        user.emplace();
    }
    PictureBox box(nullptr, PictureBox::Sizing::Stretch);
    try {
        box.loadPicture(path);
        QFAIL("the bad picture loaded");
    } catch (const Failure &failure) {
        QVERIFY2(failure.message().contains(path), qPrintable(failure.message()));
        QVERIFY2(failure.message().contains(reason), qPrintable(failure.message()));
    }
    // After a failed load the box holds no picture, not even a partly read one.
    QVERIFY(box.picture().isNull());
}

void tst_Pictures::goodPicturesLoad_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addRow("bitmap") << QByteArray("BMP");
    // The content decides the format, not the ending: a JPEG named .bmp loads, while a PNG so
    // named is refused in badPictureIsNamed().
    QTest::addRow("JPEG under a .bmp name") << QByteArray("JPEG");
}

void tst_Pictures::goodPicturesLoad()
{
    QFETCH(QByteArray, format);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"be.bmp"_s);
    writeFile(path, bitmapBytes(QSize(306, 242), format.constData()));
    PictureBox stretched(nullptr, PictureBox::Sizing::Stretch);
    stretched.resize(153, 113);
    stretched.loadPicture(path);
    QCOMPARE(stretched.picture().size(), QSize(306, 242));
    QCOMPARE(stretched.size(), QSize(153, 113)); // a stretched control keeps its own rectangle
    PictureBox natural(nullptr, PictureBox::Sizing::Natural);
    natural.loadPicture(path);
    // A natural control takes the picture's size, here without any resize() before the load.
    QCOMPARE(natural.size(), QSize(306, 242));
}

void tst_Pictures::missingPictureInSlot3StopsTheTurn()
{
    Drill drill;
    drill.folder.removePicture(u"tı.bmp"_s);
    drill.load(5, 4); // cim, sin, tı, ğayın
    // Slots are filled in order and the turn stops at the first failure: 1 and 2 are loaded, 3
    // fails, 4 is not tried.
    QCOMPARE(drill.takeLoads(), (QList<int> { 1, 2 }));
    // The slot's name is written before its picture is read, so slot 3 already holds its new name
    // when the load fails.
    QCOMPARE(drill.form.Text10.text(), u"tı"_s);
    QCOMPARE(drill.form.Text9.text(), u"Text9"_s); // slot 4 was never written
    QVERIFY(drill.form.controls().Image4->picture().isNull());
    QCOMPARE(drill.form.harf.text(), u"harf"_s);
    QCOMPARE(drill.failures.size(), 1);
    QVERIFY(drill.failures[0].contains(drill.folder.picturePath(u"tı.bmp"_s)));
    QVERIFY(runtime::hasEnded());
    QCOMPARE(runtime::exitStatus(), 1);
    QVERIFY(!drill.form.window().isVisible()); // a failure in the first deal ends before the window shows
    QVERIFY(drill.multimedia.commands.isEmpty());
}

void tst_Pictures::folderWithBlanksAndTurkishLetters()
{
    Drill drill(u"Elif Ba Çalışması ğüşiöç"_s);
    drill.load(11, 1);
    QCOMPARE(drill.takeLoads(), (QList<int> { 1, 2, 3, 4 }));
    QCOMPARE(drill.form.controls().Image1->picturePath(), drill.folder.picturePath(u"ğayın.bmp"_s));
    QVERIFY(!drill.form.controls().Image1->picture().isNull());
    QVERIFY(drill.failures.isEmpty());
}

namespace {
// The paths in slot order, 1 to 4, to be compared as a list with expectedPaths(): the right
// pictures in the wrong slots fail too.
QStringList picturePaths(const Drill &drill)
{
    const auto &c = drill.form.controls();
    QStringList paths;
    for (const PictureBox *picture : { c.Image1, c.Image2, c.Image3, c.Image4 })
        paths.append(picture->picturePath());
    return paths;
}

// Follows the names the drill now holds, so call it after the turn it is to describe.
QStringList expectedPaths(const Drill &drill, LetterForm form)
{
    QStringList paths;
    for (const QString &name : drill.slotNames())
        paths.append(assets::letterPicturePath(drill.folder.path(), name, form));
    return paths;
}
} // namespace

void tst_Pictures::formPicturesComeFromTheirFolders_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("caption");
    QTest::addRow("alone") << int(FormChoice::Alone) << int(LetterForm::Alone) << QString() << QString();
    QTest::addRow("start") << int(FormChoice::Initial) << int(LetterForm::Initial) << u"başta"_s << u"başta"_s;
    QTest::addRow("middle") << int(FormChoice::Medial) << int(LetterForm::Medial) << u"ortada"_s << u"ortada"_s;
    QTest::addRow("end") << int(FormChoice::Final) << int(LetterForm::Final) << u"sonda"_s << u"sonda"_s;
}

void tst_Pictures::formPicturesComeFromTheirFolders()
{
    QFETCH(int, choice);
    QFETCH(int, form);
    QFETCH(QString, folder);
    QFETCH(QString, caption);
    Drill drill(u"Elifba"_s, { &classicSet(), FormChoice(choice) });
    drill.load(1, 2);
    drill.deal(2, 3);
    QCOMPARE(picturePaths(drill), expectedPaths(drill, LetterForm(form)));
    // The letter alone has no folder of its own and lies directly in resimler; the other forms lie
    // one level down, as in resimler/başta.
    const QString beside = folder.isEmpty() ? u"resimler"_s : u"resimler"_s + QDir::separator() + folder;
    QCOMPARE(QFileInfo(picturePaths(drill)[0]).dir().path(), drill.folder.path() + QDir::separator() + beside);
    QCOMPARE(drill.form.controls().Label9->text(), caption);
    // Two turns were dealt, load() and deal(), and each adds RDRD to the log.
    QCOMPARE(drill.random.log, u"RDRDRDRD"_s); // a fixed form draws nothing more than the classic drill
    QVERIFY(drill.failures.isEmpty());
}

void tst_Pictures::mixedFormsRedrawAKeptRow()
{
    // The same row twice writes no slot cell, yet the second turn's form is shown in all four pictures.
    Drill drill(u"Elifba"_s, { &classicSet(), FormChoice::Mixed });
    // Queued before load(), because the first turn is dealt there and draws its form at once.
    drill.random.queueForm(LetterForm::Medial);
    drill.load(1, 1);
    QCOMPARE(picturePaths(drill), expectedPaths(drill, LetterForm::Medial));
    QCOMPARE(drill.form.controls().Label9->text(), u"ortada"_s);
    drill.takeLoads();
    drill.random.queueForm(LetterForm::Final);
    drill.deal(1, 1);
    QCOMPARE(drill.takeLoads(), (QList<int> { 1, 2, 3, 4 }));
    QCOMPARE(picturePaths(drill), expectedPaths(drill, LetterForm::Final));
    QCOMPARE(drill.form.controls().Label9->text(), u"sonda"_s);
    drill.random.queueForm(LetterForm::Final);
    drill.deal(1, 1);
    QVERIFY(drill.takeLoads().isEmpty()); // nothing changed, nothing is read again
    drill.random.queueForm(LetterForm::Alone);
    drill.deal(2, 1);
    QCOMPARE(picturePaths(drill), expectedPaths(drill, LetterForm::Alone));
    QCOMPARE(drill.form.controls().Label9->text(), QString());
    // The form adds one RD to each turn's RDRD, and four turns were dealt, hence RDRDRD four
    // times.
    QCOMPARE(drill.random.log, u"RDRDRD"_s.repeated(4)); // the form is drawn first, then question and slot
    QCOMPARE(drill.random.pending(), 0u);
    QVERIFY(drill.failures.isEmpty());
}

void tst_Pictures::missingFormPictureStopsTheTurn()
{
    // A form's picture is a letter picture: missing, it stops the drill as a missing letter picture does.
    Drill drill(u"Elifba"_s, { &classicSet(), FormChoice::Initial });
    // Rows count from 1 in load() but from 0 in the table, so load(1, 1) shows rows[0], and
    // names[2] is the letter of slot 3.
    const QString third = classicSet().rows[0].names[2].toString();
    drill.folder.removePicture(u"başta"_s + QDir::separator() + third + u".bmp"_s);
    drill.load(1, 1);
    QCOMPARE(drill.takeLoads(), (QList<int> { 1, 2 }));
    QCOMPARE(drill.failures.size(), 1);
    QVERIFY(drill.failures[0].contains(drill.folder.picturePath(u"başta"_s + QDir::separator() + third + u".bmp"_s)));
    QVERIFY(runtime::hasEnded());
}

void tst_Pictures::newChoiceRedrawsTheTurn()
{
    Drill drill;
    drill.load(1, 1);
    // setChoice() deals a turn itself, so its draws must be queued and the row count set for the
    // new set before the call.
    drill.random.queueTurn(1, 1);
    const DrillChoice whole { findLetterSet(u"osmanlica"), FormChoice::Final };
    drill.random.rows = whole.letterSet->rows.size();
    drill.takeLoads();
    drill.form.setChoice(whole);
    QCOMPARE(drill.form.choice(), whole);
    QCOMPARE(drill.takeLoads(), (QList<int> { 1, 2, 3, 4 }));
    QCOMPARE(picturePaths(drill), expectedPaths(drill, LetterForm::Final));
    QCOMPARE(drill.form.Label2.text() + drill.form.Label3.text() + drill.form.Label6.text(), u"000"_s);
    QVERIFY(drill.failures.isEmpty());
}

// Picture boxes and windows need a GUI application object, so the guiless main would not do here.
QTEST_MAIN(tst_Pictures)
#include "tst_pictures.moc"
