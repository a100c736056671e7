// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/layoutconstants.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The committed built-in pictures are what the drawing tool makes of its sources: redrawn into a
// temporary folder, every picture has exactly the committed one's pixels. Pixels, not bytes: the pixels
// are what the program shows and what the sources decide, while the bytes also carry the encoders'
// choices (zlib's compression, the PNG chunks), which may change with a library without a pixel changing.
// Both files are decoded by the same decoder, so a JPEG compares exactly too.
class tst_RedrawnPictures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void drawsEveryCommittedPictureAndNoOther();
    void redrawnAsCommitted_data();
    void redrawnAsCommitted();
    void anotherHomePageChangesOnlyTheAddress_data();
    void anotherHomePageChangesOnlyTheAddress();

private:
    static bool draw(const QString &folder, const QStringList &arguments);
    QTemporaryDir m_drawn;
    const QDir m_committed { QStringLiteral(ELIFBA_COMMITTED_PICTURES) };
};

bool tst_RedrawnPictures::draw(const QString &folder, const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(QStringLiteral(ELIFBA_DRAW_TOOL), QStringList { folder } + arguments);
    if (!tool.waitForFinished(90'000)) {
        tool.kill();
        tool.waitForFinished();
        return false;
    }
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

void tst_RedrawnPictures::initTestCase()
{
    QVERIFY(m_drawn.isValid());
    QVERIFY(draw(m_drawn.path(), { QStringLiteral(ELIFBA_DEFAULT_HOMEPAGE_URL) }));
}

void tst_RedrawnPictures::drawsEveryCommittedPictureAndNoOther()
{
    QCOMPARE(QDir(m_drawn.path()).entryList(QDir::Files), m_committed.entryList(QDir::Files));
}

void tst_RedrawnPictures::redrawnAsCommitted_data()
{
    QTest::addColumn<QString>("fileName");
    for (const QString &fileName : m_committed.entryList(QDir::Files))
        QTest::addRow("%s", qPrintable(fileName)) << fileName;
}

// Where two pictures differ: the number of pixels and the first of them, for the failure message.
static QString differences(const QImage &a, const QImage &b, const QRect &outside = {})
{
    long long count = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y) && !outside.contains(x, y)) {
                if (count++ == 0)
                    first = QPoint(x, y);
            }
        }
    }
    return count == 0
        ? QString()
        : QStringLiteral("%1 pixels differ, the first at (%2, %3)").arg(count).arg(first.x()).arg(first.y());
}

void tst_RedrawnPictures::redrawnAsCommitted()
{
    QFETCH(QString, fileName);
    const QImage committed(m_committed.filePath(fileName));
    const QImage drawn(QDir(m_drawn.path()).filePath(fileName));
    QVERIFY(!committed.isNull());
    QVERIFY2(!drawn.isNull(), "the tool draws it");
    QCOMPARE(drawn.size(), committed.size());
    QCOMPARE(drawn.hasAlphaChannel(), committed.hasAlphaChannel());
    const QString diff
        = differences(drawn.convertToFormat(QImage::Format_ARGB32), committed.convertToFormat(QImage::Format_ARGB32));
    QVERIFY2(diff.isEmpty(),
        qPrintable(diff + QStringLiteral(": redraw the pictures (tools/builtin_pictures/main.cpp) and commit them")));
}

void tst_RedrawnPictures::anotherHomePageChangesOnlyTheAddress_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("scale");
    QTest::addRow("1x") << QStringLiteral("window.jpg") << 1;
    QTest::addRow("2x") << QStringLiteral("window@2x.jpg") << 2;
}

// The build redraws the window picture for another home page: the address is the one thing that changes,
// and it stays under the link area.
void tst_RedrawnPictures::anotherHomePageChangesOnlyTheAddress()
{
    QFETCH(QString, fileName);
    QFETCH(int, scale);
    static QTemporaryDir other;
    static const bool drawn = other.isValid()
        && draw(other.path(), { QStringLiteral("https://example.org/elifba-okulu"), QStringLiteral("window") });
    QVERIFY(drawn);
    const QImage committed = QImage(m_committed.filePath(fileName)).convertToFormat(QImage::Format_ARGB32);
    const QImage redrawn = QImage(QDir(other.path()).filePath(fileName)).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(redrawn.size(), committed.size());
    // The JPEG's blocks of 16 pixels (8 with the colour at half its resolution) that hold the link area
    // change with what is in it, and the decoder's smooth colour reaches into the blocks next to them.
    const QRect link = fullSizePixels(form1::Image7Place);
    const QRect around(link.topLeft() * scale, link.size() * scale);
    constexpr int block = 16;
    const QRect blocks(QPoint((around.left() / block - 1) * block, (around.top() / block - 1) * block),
        QPoint((around.right() / block + 2) * block - 1, (around.bottom() / block + 2) * block - 1));
    QVERIFY2(differences(redrawn, committed, blocks).isEmpty(), qPrintable(differences(redrawn, committed, blocks)));
    QVERIFY2(!differences(redrawn.copy(around), committed.copy(around)).isEmpty(), "the address is drawn there");
}

QTEST_MAIN(tst_RedrawnPictures)
#include "tst_redrawnpictures.moc"
