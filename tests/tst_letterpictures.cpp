// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The letter pictures as the build drew them, compared pixel by pixel: every form shows its letter's
// true shape in it, and the letters that look alike stay apart.

#include "content/assetpaths.h"
#include "content/letters.h"

#include <QImage>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_LetterPictures : public QObject
{
    Q_OBJECT
private slots:
    void everyFormIsDrawnAsSharpAsTheLetterAlone();
    void formsFollowHowTheLetterJoins_data();
    void formsFollowHowTheLetterJoins();
    void newLettersDifferFromTheirLookAlikes_data();
    void newLettersDifferFromTheirLookAlikes();
};

namespace {
QImage drawn(QStringView name, LetterForm form)
{
    return QImage(assets::letterPicturePath(QStringLiteral(ELIFBA_APP_DIR), name.toString(), form));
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

void tst_LetterPictures::formsFollowHowTheLetterJoins_data()
{
    QTest::addColumn<QString>("name");
    for (const Letter &letter : allLetters())
        QTest::addRow("%s", qPrintable(letter.name.toString())) << letter.name.toString();
}

void tst_LetterPictures::formsFollowHowTheLetterJoins()
{
    QFETCH(QString, name);
    const Letter &letter = *findLetter(name);
    const QImage alone = drawn(name, LetterForm::Alone);
    const QImage start = drawn(name, LetterForm::Initial);
    const QImage middle = drawn(name, LetterForm::Medial);
    const QImage end = drawn(name, LetterForm::Final);
    switch (letter.joining) {
    case Joining::Dual:
        // Joined on a side, the letter takes another shape in every form.
        QVERIFY(start != alone);
        QVERIFY(middle != alone);
        QVERIFY(end != alone);
        QVERIFY(start != middle);
        break;
    case Joining::Right:
        // Never joined to the letter after it: at the start it stands as alone, in the middle as at the end.
        QVERIFY(start == alone);
        QVERIFY(middle == end);
        QVERIFY(end != alone);
        break;
    case Joining::None:
        QVERIFY(start == alone);
        QVERIFY(middle == alone);
        QVERIFY(end == alone);
        break;
    }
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

QTEST_GUILESS_MAIN(tst_LetterPictures)
#include "tst_letterpictures.moc"
