// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/assetpaths.h"
#include "runtime/appfolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;

// Asset paths as Windows writes them: backslashes throughout, as the multimedia interface reads them.
class tst_WindowsPaths : public QObject
{
    Q_OBJECT
private slots:
    void assetPathsUseBackslashes_data();
    void assetPathsUseBackslashes();
    void applicationFolderIsNative();
};

void tst_WindowsPaths::assetPathsUseBackslashes_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("recording");
    QTest::addRow("ordinary folder") << u"C:\\Program Files\\Elifba"_s
                                     << u"C:\\Program Files\\Elifba\\resimler\\ğayın.bmp"_s
                                     << u"C:\\Program Files\\Elifba\\sesler\\ğayın.wma"_s;
    // The folder already ends in a backslash, and the expected paths hold just one there, so
    // joining must not add a second.
    QTest::addRow("root of a drive") << u"D:\\"_s << u"D:\\resimler\\ğayın.bmp"_s << u"D:\\sesler\\ğayın.wma"_s;
    // The two backslashes that open a share's name must survive; cleaning them up as a doubled
    // separator would lose the share.
    QTest::addRow("network share") << u"\\\\okul\\Elif Ba"_s << u"\\\\okul\\Elif Ba\\resimler\\ğayın.bmp"_s
                                   << u"\\\\okul\\Elif Ba\\sesler\\ğayın.wma"_s;
}

void tst_WindowsPaths::assetPathsUseBackslashes()
{
    QFETCH(QString, folder);
    QFETCH(QString, picture);
    QFETCH(QString, recording);
    QCOMPARE(assets::letterPicturePath(folder, u"ğayın"_s), picture);
    QCOMPARE(assets::letterRecordingPath(folder, u"ğayın"_s), recording);
    const QString pictures = picture.left(picture.lastIndexOf(u'\\') + 1);
    QCOMPARE(assets::rightAnswerPicturePath(folder), pictures + u"doğru.bmp"_s);
    QCOMPARE(assets::wrongAnswerPicturePath(folder), pictures + u"yanlış.bmp"_s);
}

void tst_WindowsPaths::applicationFolderIsNative()
{
    const QString folder = runtime::applicationFolder();
    QVERIFY2(!folder.contains(u'/'), qPrintable(folder));
    // Holds for a program in an ordinary folder; the root of a drive is written with its closing
    // backslash.
    QVERIFY2(!folder.endsWith(u'\\'), qPrintable(folder));
    // Qt gives its path with forward slashes, so the strings would differ on Windows. Comparing as
    // QFileInfo asks whether both name the same folder.
    QCOMPARE(QFileInfo(folder), QFileInfo(QCoreApplication::applicationDirPath()));
}

QTEST_GUILESS_MAIN(tst_WindowsPaths)
#include "tst_windowspaths.moc"
