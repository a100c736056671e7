// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drillfixture.h"

#include "quiz/questiontable.h"
#include "ui/appfolder.h"
#include "ui/failure.h"
#include "ui/picturebox.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

float ScriptedRandom::nextSingle()
{
    if (m_draws.empty()) {
        QTest::qFail("a draw was made that the test did not queue", __FILE__, __LINE__);
        return 0.0f;
    }
    log += u'D';
    const float r = m_draws.front();
    m_draws.pop_front();
    return r;
}

void ScriptedRandom::queueTurn(int question, int slot)
{
    // The middle of the value's share of [0, 1).
    queue(static_cast<float>((question - 1 + 0.5) / 41.0));
    queue(static_cast<float>((slot - 1 + 0.5) / 4.0));
}

AppFolder::AppFolder(const QString &folderName)
{
    // As the program is given its folder: in the platform's own form.
    m_path = QDir::toNativeSeparators(m_dir.filePath(folderName));
    QDir().mkpath(picturePath({}));
    QStringList files;
    for (const QString &name : letterNames())
        files.append(name + u".bmp");
    files << QStringLiteral("doğru.bmp") << QStringLiteral("yanlış.bmp");
    int shade = 0;
    for (const QString &file : files) {
        QImage picture(8, 6, QImage::Format_RGB888);
        picture.fill(QColor(shade, 255 - shade, 128));
        shade += 7;
        picture.save(picturePath(file), "BMP");
    }
}

QString AppFolder::picturePath(const QString &fileName) const
{
    return m_path + QDir::separator() + u"resimler" + QDir::separator() + fileName;
}

void AppFolder::removePicture(const QString &fileName) const
{
    QFile::remove(picturePath(fileName));
}

Drill::Drill(const QString &folderName)
    : folder(folderName)
    , form(random, multimedia, browser)
{
    runtime::resetForTest();
    runtime::setApplicationFolderForTest(folder.path());
    runtime::setFailureSink([this](const QString &message) { failures.append(message); });
    const std::array<PictureBox *, 4> pictures { form.controls().Image1, form.controls().Image2, form.controls().Image3,
        form.controls().Image4 };
    for (int i = 0; i < 4; ++i)
        QObject::connect(pictures[i], &PictureBox::pictureChanged, [this, i] { loads.append(i + 1); });
}

Drill::~Drill()
{
    runtime::setFailureSink({});
    runtime::setApplicationFolderForTest({});
    runtime::resetForTest();
}

void Drill::load(int question, int slot)
{
    random.queueTurn(question, slot);
    runtime::runHandler([this] { form.window().showForm(); });
}

void Drill::deal(int question, int slot)
{
    random.queueTurn(question, slot);
    runtime::runHandler([this] { form.DealQuestion(); });
}

QStringList Drill::slotNames() const
{
    return { form.Text7.text(), form.Text5.text(), form.Text10.text(), form.Text9.text() };
}

QStringList speakCommands(const QString &applicationFolder, const QString &letterName)
{
    return { QStringLiteral("close Yenises"),
        u"open \"" + applicationFolder + QDir::separator() + u"sesler" + QDir::separator() + letterName
            + u".wma\" alias YeniSes",
        QStringLiteral("play YeniSes") };
}
