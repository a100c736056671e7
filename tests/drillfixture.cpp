// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drillfixture.h"

#include "content/assetpaths.h"
#include "runtime/appfolder.h"
#include "runtime/failure.h"
#include "runtime/picturebox.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

// Drives the drill's form with chosen random draws and a temporary program folder full of small
// pictures. A test queues draws through ScriptedRandom, and Drill's load and deal queue a turn and
// then run the form's handler, which takes the draws in the order they were queued. Drill also
// sets the runtime's global folder and failure sink and takes them back at its end, so two of them
// must not be alive at once. A draw that was not queued fails the test and gives 0, because qFail
// does not stop the code that asked for it.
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

// The question's draw comes before the slot's, and both count from 1. With 28 rows, question 3
// gives 2.5 / 28, about 0.089, and slot 2 gives 1.5 / 4 = 0.375. The middle leaves room for float
// rounding on both sides. rows must be set first, as Drill's constructor does.
void ScriptedRandom::queueTurn(int question, int slot)
{
    // The middle of the value's share of [0, 1).
    queue(static_cast<float>((question - 1 + 0.5) / static_cast<double>(rows)));
    queue(static_cast<float>((slot - 1 + 0.5) / 4.0));
}

void ScriptedRandom::queueForm(LetterForm form)
{
    const auto at = std::find(letterForms.begin(), letterForms.end(), form) - letterForms.begin();
    queue(static_cast<float>((static_cast<double>(at) + 0.5) / static_cast<double>(letterForms.size())));
}

AppFolder::AppFolder(const QString &folderName)
{
    // As the program is given its folder: in the platform's own form.
    m_path = QDir::toNativeSeparators(m_dir.filePath(folderName));
    // An empty name gives the picture folder itself, and mkpath also makes the folders above it.
    QDir().mkpath(picturePath({}));
    QStringList files;
    for (const LetterForm form : letterForms) {
        const QString folder = assets::letterFormFolder(form);
        // Saving a picture does not create its folder, so each form's folder must exist before the
        // loop below.
        if (!folder.isEmpty())
            QDir().mkpath(picturePath(folder));
        for (const QString &name : letterNames())
            files.append(
                folder.isEmpty() ? QString(name + u".bmp") : QString(folder + QDir::separator() + name + u".bmp"));
    }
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

Drill::Drill(const QString &folderName, DrillChoice choice)
    : folder(folderName)
    , form(random, multimedia, browser, choice)
{
    // queueTurn divides by this, so it is set before any turn can be queued.
    random.rows = choice.letterSet->rows.size();
    runtime::resetForTest();
    runtime::setApplicationFolderForTest(folder.path());
    runtime::setFailureSink([this](const QString &message) { failures.append(message); });
    const std::array<PictureBox *, 4> pictures { form.controls().Image1, form.controls().Image2, form.controls().Image3,
        form.controls().Image4 };
    // Records which picture changed, counting from 1 as the slots do, in the order of the changes.
    for (int i = 0; i < 4; ++i)
        QObject::connect(pictures[i], &PictureBox::pictureChanged, [this, i] { loads.append(i + 1); });
}

Drill::~Drill()
{
    // The sink holds a pointer to this Drill, so it must not outlive it.
    runtime::setFailureSink({});
    runtime::setApplicationFolderForTest({});
    runtime::resetForTest();
}

// Queued first, as showing the form makes the draws for its first question.
void Drill::load(int question, int slot)
{
    random.queueTurn(question, slot);
    runtime::runHandler([this] { form.window().showForm(); });
}

// Deals straight on the form, without showing it again as load does.
void Drill::deal(int question, int slot)
{
    random.queueTurn(question, slot);
    runtime::runHandler([this] { form.DealQuestion(); });
}

QStringList Drill::slotNames() const
{
    // In the order of slots 1 to 4, which the numbers of the text fields do not follow.
    return { form.Text7.text(), form.Text5.text(), form.Text10.text(), form.Text9.text() };
}

// The result refers into letterSet, which must outlive it. When no row fits, the test is failed
// and the first row given, so the set must not be empty.
const Question &rowWhere(const LetterSet &letterSet, const std::function<bool(const Question &)> &rule)
{
    for (const Question &row : letterSet.rows) {
        if (rule(row))
            return row;
    }
    QTest::qFail("no row of the set is the one the test looks for", __FILE__, __LINE__);
    return letterSet.rows.front();
}

// row must be a reference to an element of this very set, since its number comes from its address;
// a copy would give nonsense. The third row lies 2 past the start and gives 3, the numbering
// queueTurn takes.
int rowNumber(const LetterSet &letterSet, const Question &row)
{
    return static_cast<int>(&row - letterSet.rows.data()) + 1;
}

// The close comes first to free the alias for the open. It is written Yenises there and YeniSes in
// the other two, so a test that compares text must keep both spellings.
QStringList speakCommands(const QString &applicationFolder, const QString &letterName)
{
    return { QStringLiteral("close Yenises"),
        u"open \"" + applicationFolder + QDir::separator() + u"sesler" + QDir::separator() + letterName
            + u".wma\" alias YeniSes",
        QStringLiteral("play YeniSes") };
}
