// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The letter pictures as the build drew them, read pixel by pixel: every form shows its letter's shape
// in it with the joining strokes where it joins, every letter stands on one baseline at one scale, and
// the letters that look alike stay apart.

#include "content/assetpaths.h"
#include "content/letters.h"
#include "ui/layoutconstants.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_LetterPictures : public QObject
{
    Q_OBJECT
private slots:
    void everyFormIsDrawnAsSharpAsTheLetterAlone();
    void formsLookAlikeOnlyWhereTheyAreWrittenAlike_data();
    void formsLookAlikeOnlyWhereTheyAreWrittenAlike();
    void joiningStrokesStandWhereTheLetterJoins_data();
    void joiningStrokesStandWhereTheLetterJoins();
    void everyJoiningStrokeLiesOnOneLine();
    void lettersStandOnTheLineAtOneScale_data();
    void lettersStandOnTheLineAtOneScale();
    void newLettersDifferFromTheirLookAlikes_data();
    void newLettersDifferFromTheirLookAlikes();
    void theToolRedrawsEveryPictureExactly();
};

Q_DECLARE_METATYPE(LetterForm)

namespace {

QImage drawn(QStringView name, LetterForm form)
{
    return QImage(assets::letterPicturePath(QStringLiteral(ELIFBA_APP_DIR), name.toString(), form))
        .convertToFormat(QImage::Format_RGB32);
}

// The files under a folder, by their paths in it, with their bytes.
QMap<QString, QByteArray> filesUnder(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(folder).relativeFilePath(path), file.readAll());
    }
    return files;
}

// What a picture shows: the letter's ink (dark, antialiased edges included) and the joining strokes'
// (exactly their lighter ink: inside a stroke, away from the letter's edges).
struct Ink
{
    QRect letter;
    QRect strokes;
    double letterMiddle = 0; // the mean column of the letter's ink
    QList<QPoint> strokePixels;
};

Ink inkOf(const QImage &picture)
{
    Ink ink;
    double columns = 0;
    int letterPixels = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (pixel == form1::joiningStrokeInk) {
                ink.strokes |= QRect(x, y, 1, 1);
                ink.strokePixels.append(QPoint(x, y));
            } else if (qGray(pixel) < 100) { // nearer the letter's ink than the strokes' or the paper
                ink.letter |= QRect(x, y, 1, 1);
                columns += x;
                ++letterPixels;
            }
        }
    }
    ink.letterMiddle = letterPixels ? columns / letterPixels : 0;
    return ink;
}

QString nameOf(LetterForm form)
{
    return form == LetterForm::Alone ? u"alone"_s : assets::letterFormFolder(form);
}

} // namespace

void tst_LetterPictures::everyFormIsDrawnAsSharpAsTheLetterAlone()
{
    // The pictures alone are drawn at twice the largest choice place, for 2x screens (tst_pictures); so are
    // the forms.
    for (const Letter &letter : allLetters()) {
        const QImage alone = drawn(letter.name, LetterForm::Alone);
        QVERIFY2(!alone.isNull(), qPrintable(letter.name.toString()));
        for (const LetterForm form : letterForms)
            QVERIFY2(drawn(letter.name, form).size() == alone.size(),
                qPrintable(letter.name.toString() + u' ' + assets::letterFormFolder(form)));
    }
}

void tst_LetterPictures::formsLookAlikeOnlyWhereTheyAreWrittenAlike_data()
{
    QTest::addColumn<QString>("name");
    for (const Letter &letter : allLetters())
        QTest::addRow("%s", qPrintable(letter.name.toString())) << letter.name.toString();
}

void tst_LetterPictures::formsLookAlikeOnlyWhereTheyAreWrittenAlike()
{
    // Two forms of a letter are the same picture exactly where the letter is written the same and joins on
    // the same sides: a letter that never joins the letter after it (dal) stands at the start as alone and
    // in the middle as at the end; a joining letter has four shapes; hemze on its seat at the start and in
    // the middle differs from hemze on the line, alone and at the end.
    QFETCH(QString, name);
    const Letter &letter = *findLetter(name);
    for (const LetterForm one : letterForms) {
        for (const LetterForm other : letterForms) {
            if (one >= other)
                continue;
            const bool writtenAlike = formText(letter, one).text == formText(letter, other).text;
            QVERIFY2((drawn(name, one) == drawn(name, other)) == writtenAlike,
                qPrintable(nameOf(one) + u", "_s + nameOf(other)));
        }
    }
}

void tst_LetterPictures::joiningStrokesStandWhereTheLetterJoins_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<LetterForm>("form");
    for (const Letter &letter : allLetters()) {
        for (const LetterForm form : letterForms) {
            QTest::addRow("%s %s", qPrintable(letter.name.toString()), qPrintable(nameOf(form)))
                << letter.name.toString() << form;
        }
    }
}

void tst_LetterPictures::joiningStrokesStandWhereTheLetterJoins()
{
    // The stroke to the letter before stands on the letter's right, the stroke to the letter after on its
    // left, and only where the table says it joins; a picture without a stroke has none of its ink.
    QFETCH(QString, name);
    QFETCH(LetterForm, form);
    const Ink ink = inkOf(drawn(name, form));
    QVERIFY(!ink.letter.isEmpty());
    bool right = false, left = false;
    for (const QPoint &pixel : ink.strokePixels) {
        right = right || pixel.x() > ink.letterMiddle;
        left = left || pixel.x() < ink.letterMiddle;
    }
    const JoinedSides sides = joinedSides(*findLetter(name), form);
    QCOMPARE(right, sides.before);
    QCOMPARE(left, sides.after);
}

void tst_LetterPictures::everyJoiningStrokeLiesOnOneLine()
{
    // One baseline and one scale for every picture: the strokes of every letter in every form lie on the
    // same rows, as thick as each other.
    std::optional<QRect> line;
    for (const LetterForm form : letterForms) {
        for (const Letter &letter : allLetters()) {
            const Ink ink = inkOf(drawn(letter.name, form));
            if (ink.strokes.isEmpty())
                continue;
            if (!line)
                line = ink.strokes;
            const QString where = letter.name.toString() + u' ' + nameOf(form);
            QVERIFY2(qAbs(ink.strokes.top() - line->top()) <= 1, qPrintable(where));
            QVERIFY2(qAbs(ink.strokes.bottom() - line->bottom()) <= 1, qPrintable(where));
        }
    }
    QVERIFY(line);
}

void tst_LetterPictures::lettersStandOnTheLineAtOneScale_data()
{
    QTest::addColumn<LetterForm>("form");
    QTest::addColumn<QStringList>("onTheLine"); // letters whose ink ends on the baseline
    QTest::addColumn<QStringList>("belowTheLine"); // letters that drop below it
    QTest::addRow("alone") << LetterForm::Alone << QStringList { u"elif"_s, u"dal"_s, u"tı"_s, u"kef"_s }
                           << QStringList { u"ra"_s, u"ze"_s, u"nun"_s, u"vav"_s };
    QTest::addRow("başta") << LetterForm::Initial
                           << QStringList { u"elif"_s, u"dal"_s, u"tı"_s, u"kef"_s, u"lam"_s, u"nun"_s }
                           << QStringList { u"ra"_s, u"ze"_s, u"vav"_s };
    QTest::addRow("ortada") << LetterForm::Medial
                            << QStringList { u"elif"_s, u"dal"_s, u"tı"_s, u"kef"_s, u"lam"_s, u"nun"_s }
                            << QStringList { u"ra"_s, u"ze"_s, u"vav"_s };
    QTest::addRow("sonda") << LetterForm::Final << QStringList { u"elif"_s, u"dal"_s, u"tı"_s, u"kef"_s }
                           << QStringList { u"ra"_s, u"ze"_s, u"nun"_s, u"vav"_s };
}

void tst_LetterPictures::lettersStandOnTheLineAtOneScale()
{
    // Heights and descenders true to each other, as in a word: the letters that sit on the line end on the
    // strokes' baseline (within half a stroke's thickness), ra, ze, vav and nun drop below it (by more), and
    // elif stands taller than be.
    QFETCH(LetterForm, form);
    QFETCH(QStringList, onTheLine);
    QFETCH(QStringList, belowTheLine);
    const QRect line = inkOf(drawn(u"be", LetterForm::Medial)).strokes;
    QVERIFY(!line.isEmpty());
    const int elifHeight = line.bottom() - inkOf(drawn(u"elif", LetterForm::Alone)).letter.top();
    QVERIFY(elifHeight > 4 * line.height());
    for (const QString &name : onTheLine) {
        const int bottom = inkOf(drawn(name, form)).letter.bottom();
        QVERIFY2(qAbs(bottom - line.bottom()) <= line.height() / 2 + 1,
            qPrintable(name + u" ends at "_s + QString::number(bottom) + u", the line at "_s
                + QString::number(line.bottom())));
    }
    for (const QString &name : belowTheLine) {
        const int bottom = inkOf(drawn(name, form)).letter.bottom();
        QVERIFY2(bottom > line.bottom() + line.height() / 2 + 1,
            qPrintable(name + u" ends at "_s + QString::number(bottom) + u", the line at "_s
                + QString::number(line.bottom())));
    }
    const Ink elif = inkOf(drawn(u"elif", form));
    const Ink be = inkOf(drawn(u"be", form));
    QVERIFY(elif.letter.top() < be.letter.top() - elifHeight / 3);
}

void tst_LetterPictures::newLettersDifferFromTheirLookAlikes_data()
{
    // Each letter that the classic set lacks, against every other letter of its look-alike group, as the
    // letter table gives them.
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("lookAlike");
    const QStringList classic = letterNames(classicSet());
    QSet<QString> paired;
    for (const Letter &letter : allLetters()) {
        if (classic.contains(letter.name))
            continue;
        for (const Letter &other : allLetters()) {
            const QString pair = QStringList({ letter.name.toString(), other.name.toString() }).join(u", "_s);
            const QString back = QStringList({ other.name.toString(), letter.name.toString() }).join(u", "_s);
            if (&other == &letter || other.group != letter.group || paired.contains(back))
                continue;
            paired.insert(pair);
            QTest::addRow("%s", qPrintable(pair)) << letter.name.toString() << other.name.toString();
        }
    }
}

void tst_LetterPictures::newLettersDifferFromTheirLookAlikes()
{
    QFETCH(QString, letter);
    QFETCH(QString, lookAlike);
    for (const LetterForm form : letterForms) {
        const QImage one = drawn(letter, form);
        const QImage other = drawn(lookAlike, form);
        QVERIFY2(!one.isNull(), qPrintable(letter));
        QVERIFY2(!other.isNull(), qPrintable(lookAlike));
        // Not only a shift: the dots or the stroke make a real difference of ink.
        qint64 inkOne = 0, inkOther = 0;
        for (int y = 0; y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x) {
                inkOne += 255 - qGray(one.pixel(x, y));
                inkOther += 255 - qGray(other.pixel(x, y));
            }
        }
        QVERIFY2(inkOne != inkOther, qPrintable(assets::letterFormFolder(form)));
    }
}

void tst_LetterPictures::theToolRedrawsEveryPictureExactly()
{
    // Drawn again from the table into a folder that still holds pictures of letters no longer in it, the
    // tool makes the built pictures byte for byte, every one of them and no other: the pictures come from
    // the table and the font alone, and a package built twice ships the same files.
    QTemporaryDir again;
    QVERIFY(again.isValid());
    for (const LetterForm form : letterForms) {
        const QString folder = assets::letterFormFolder(form);
        QVERIFY(QDir(again.path()).mkpath(folder.isEmpty() ? u"."_s : folder));
        QFile gone(again.filePath((folder.isEmpty() ? QString() : folder + u'/') + u"eski harf.bmp"_s));
        QVERIFY(gone.open(QIODevice::WriteOnly));
    }
    QProcess tool;
    tool.start(QStringLiteral(ELIFBA_PICTURE_TOOL), { QStringLiteral(ELIFBA_ARABIC_FONT), again.path() });
    QVERIFY2(tool.waitForFinished(60000), "the picture tool did not end");
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());

    const QMap<QString, QByteArray> built = filesUnder(QStringLiteral(ELIFBA_APP_DIR "/resimler"));
    const QMap<QString, QByteArray> redrawn = filesUnder(again.path());
    QVERIFY(!built.isEmpty());
    QCOMPARE(redrawn.keys(), built.keys());
    for (auto it = built.cbegin(); it != built.cend(); ++it)
        QVERIFY2(redrawn.value(it.key()) == it.value(), qPrintable(it.key()));
}

QTEST_GUILESS_MAIN(tst_LetterPictures)
#include "tst_letterpictures.moc"
