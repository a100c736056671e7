// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Soak: deals many turns and answers random clicks on every control of the main window, with the real
// pictures and the real sound layer playing into a null sink. After every event it checks the counts and
// the turn; at the end, that memory, file descriptors and sound pipelines did not pile up.
//
//   build/bench/soak --turns 1000000 --clicks 100000      (the full run; about half an hour)
//   build/bench/soak --turns 20000 --clicks 2000          (what the test suite runs)
//   add --trace 5000 to print the resident memory every 5000 events

#include "content/assetpaths.h"
#include "content/letters.h"
#include "drill/form1.h"
#include "media/commandlayer.h"
#include "media/homepage.h"
#include "runtime/appfolder.h"
#include "runtime/failure.h"
#include "runtime/formlabel.h"
#include "runtime/picturebox.h"
#include "runtime/randomsource.h"
#include "runtime/shape.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QThread>

#include <gst/gst.h>

#include <atomic>
#include <cstdio>
#include <malloc.h>
#include <random>

namespace {

std::atomic<int> g_liveSinks { 0 };

// Every pipeline of the sound layer owns one sink; a sink that is never finalised is a leaked pipeline.
GstElement *countedNullSink()
{
    GstElement *sink = gst_element_factory_make("fakesink", nullptr);
    if (!sink)
        return nullptr;
    g_object_set(sink, "sync", FALSE, nullptr);
    ++g_liveSinks;
    g_object_weak_ref(
        G_OBJECT(sink), [](gpointer, GObject *) { --g_liveSinks; }, nullptr);
    return sink;
}

class CountingBrowser final : public Browser
{
public:
    bool open(const QString &) override
    {
        ++opened;
        return true;
    }
    long opened = 0;
};

// Heap in use, the measure of a leak: resident memory also holds the C library's cache of finished
// threads' stacks, which GStreamer's streaming threads fill and empty as they come and go.
long heapInUseKiB()
{
    return long(mallinfo2().uordblks / 1024);
}

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// GStreamer's streaming threads may hold a pipeline's last reference, and with it its file and its sound
// server connection, a while after it is torn down; on a loaded machine, seconds.
void waitForPipelinesReleased()
{
    QDeadlineTimer released(std::chrono::seconds(30));
    while (g_liveSinks.load() > 0 && !released.hasExpired())
        QThread::msleep(10);
}

// Descriptors held for good, other than the wake-up descriptors of GLib's and GStreamer's pooled threads,
// which come and go with the pool (a leaked pipeline is caught by its sink). The recording that is open
// holds its file, so it is closed first, as the next turn would close it, and its pipeline let go.
int openDescriptors(CommandLayer &sound)
{
    sound.sendString(QStringLiteral("close YeniSes"));
    sound.waitUntilSettled(std::chrono::seconds(10));
    waitForPipelinesReleased();
    const QString folder = QStringLiteral("/proc/self/fd/");
    int count = 0;
    for (const QString &fd : QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries))
        count += QFile::symLinkTarget(folder + fd).endsWith(u"anon_inode:[eventfd]") ? 0 : 1;
    return count;
}

[[noreturn]] void broken(long event, const char *what)
{
    std::fprintf(stderr, "soak: after event %ld: %s\n", event, what);
    std::exit(1);
}

struct Expected
{
    long right = 0, wrong = 0, blank = 0, links = 0;
    QString feedback; // path of the last verdict's picture
};

// A click at a point of the window, delivered to whatever control lies on top there, a second after the
// one before, as a learner clicks.
void click(QWidget *window, QPoint at)
{
    static quint64 time = 0;
    time += 1000;
    QWidget *target = window->childAt(at);
    if (!target)
        target = window;
    const QPointF local = target->mapFrom(window, at);
    const QPointF global = window->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    press.setTimestamp(time);
    release.setTimestamp(time + 80);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    long turns = 1000000, clicks = 100000, traceEvery = 0;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--turns")
            turns = args[i + 1].toLong();
        else if (args[i] == u"--clicks")
            clicks = args[i + 1].toLong();
        else if (args[i] == u"--trace") // print resident memory every so many events
            traceEvery = args[i + 1].toLong();
    }
    runtime::setApplicationFolderForTest(QStringLiteral(ELIFBA_APP_DIR));
    runtime::setFailureSink([](const QString &message) {
        std::fprintf(stderr, "soak: failure report: %s\n", qPrintable(message));
        std::exit(1);
    });

    ClockSeededRandom random;
    CommandLayer sound(countedNullSink);
    CountingBrowser browser;
    Form1 form(random, sound, browser);
    form.window().showForm();
    QWidget *window = &form.window();
    const auto &c = form.controls();
    const std::array<PictureBox *, 4> choices { c.Image1, c.Image2, c.Image3, c.Image4 };
    const QStringList slotKeys { QStringLiteral(" 1"), QStringLiteral(" 2"), QStringLiteral(" 3"),
        QStringLiteral(" 4") };
    // The controls clicks are aimed at; where they overlap the click goes to whatever lies on top.
    QList<QWidget *> aims;
    aims << c.Image1 << c.Image2 << c.Image3 << c.Image4 << c.Image5 << c.Image6 << c.Image7 << c.Label1 << c.Label2
         << c.Label3 << c.Label6 << c.Shape1 << window;

    std::mt19937 pick(20261218);
    Expected expected;
    const long events = turns + clicks;
    const long clickEvery = clicks > 0 ? std::max(1L, events / clicks) : events + 1;
    // Font, picture and sound caches fill over the first few thousand events, and the sound libraries'
    // a little more up to about a hundred thousand; after that memory stays flat. A leak shows in the rest.
    const long warmUp = std::max(std::min(events / 4, 5000L), events / 10);
    long heapAfterWarmUp = 0, rssAfterWarmUp = 0, descriptorsAfterWarmUp = 0;
    long clicked = 0, dealt = 0;
    QElapsedTimer clock;
    clock.start();

    for (long event = 0; event < events; ++event) {
        if (event % clickEvery == 0 && clicked < clicks) {
            ++clicked;
            QWidget *aim = aims[pick() % aims.size()];
            const QRect area = aim == window ? QRect(QPoint(0, 0), window->size()) : aim->geometry();
            const QPoint at(area.left() + int(pick() % std::max(1, area.width())),
                area.top() + int(pick() % std::max(1, area.height())));
            QWidget *target = window->childAt(at);
            const auto choice = std::find(choices.begin(), choices.end(), target);
            if (choice != choices.end()) {
                const bool right = form.harf.text() == slotKeys[int(choice - choices.begin())];
                (right ? expected.right : expected.wrong)++;
                const QString folder = runtime::applicationFolder();
                expected.feedback
                    = right ? assets::rightAnswerPicturePath(folder) : assets::wrongAnswerPicturePath(folder);
                ++dealt;
            } else if (target == c.Image5) {
                ++expected.blank;
                ++dealt;
            } else if (target == c.Image7) {
                ++expected.links;
            }
            click(window, at);
        } else {
            form.DealQuestion();
            ++dealt;
        }
        for (int tick = int(pick() % 3); tick > 0; --tick)
            form.Timer1_Timer();
        if (event % 997 == 0)
            QApplication::processEvents(); // paint now and then, as the event loop would

        // The counts add up to the clicks that count, and the verdict shown is the last one.
        if (form.Label2.text().toLong() != expected.right || form.Label3.text().toLong() != expected.wrong
            || form.Label6.text().toLong() != expected.blank || browser.opened != expected.links)
            broken(event, "the counts do not add up to the clicks");
        if (c.Image6->picturePath() != expected.feedback)
            broken(event, "the feedback picture is not the last verdict's");
        // The turn is whole: a row of the table in the slots, its pictures shown, a slot asked.
        const Question *row = findQuestion(classicSet(), form.Text2.text());
        const int asked = int(slotKeys.indexOf(form.harf.text()));
        if (!row || asked < 0 || form.Text3.text() != u"0")
            broken(event, "the turn cells are not a turn");
        const std::array<const TextCell *, 4> cells { &form.Text7, &form.Text5, &form.Text10, &form.Text9 };
        for (int slot = 0; slot < 4; ++slot) {
            if (cells[slot]->text() != row->names[slot]
                || !choices[slot]->picturePath().endsWith(u'/' + cells[slot]->text() + u".bmp"))
                broken(event, "a slot does not show its row's letter");
        }
        form.Timer1_Timer();
        if (form.Label1.text() != cells[asked]->text())
            broken(event, "the centre label is not the asked letter");

        if (traceEvery > 0 && event % traceEvery == 0)
            std::printf("trace %ld: heap %ld KiB, resident %ld KiB\n", event, heapInUseKiB(), residentKiB());
        if (event + 1 == warmUp) {
            sound.waitUntilSettled(std::chrono::seconds(10));
            heapAfterWarmUp = heapInUseKiB();
            rssAfterWarmUp = residentKiB();
            descriptorsAfterWarmUp = openDescriptors(sound);
        }
    }
    const double seconds = clock.elapsed() / 1000.0;
    // Measured as after the warm-up: the sound settled, inside the run, with no extra event processing.
    const bool settled = sound.waitUntilSettled(std::chrono::seconds(30));
    const long heapAtEnd = heapInUseKiB();
    const long rssAtEnd = residentKiB();
    const int descriptorsAtEnd = openDescriptors(sound);
    const int sinksAtEnd = g_liveSinks.load();

    std::printf("soak: %ld turns dealt, %ld clicks (%ld right, %ld wrong, %ld blank, %ld links) in %.1f s\n", dealt,
        clicked, expected.right, expected.wrong, expected.blank, expected.links, seconds);
    std::printf("soak: %.1f µs per event\n", seconds * 1e6 / double(events));
    std::printf("soak: heap in use %ld KiB after warm-up, %ld KiB at the end (%+ld KiB)\n", heapAfterWarmUp, heapAtEnd,
        heapAtEnd - heapAfterWarmUp);
    std::printf("soak: resident memory %ld KiB after warm-up, %ld KiB at the end (%+ld KiB)\n", rssAfterWarmUp,
        rssAtEnd, rssAtEnd - rssAfterWarmUp);
    std::printf("soak: file descriptors %ld after warm-up, %d at the end\n", descriptorsAfterWarmUp, descriptorsAtEnd);
    std::printf("soak: sound pipelines alive once the last recording is closed: %d\n", sinksAtEnd);

    bool ok = settled;
    if (!settled)
        std::printf("soak: FAIL: the sound layer did not settle\n");
#ifndef __SANITIZE_ADDRESS__ // the sanitizer's quarantine grows by design; it checks leaks itself
    if (heapAtEnd - heapAfterWarmUp > 1024) {
        std::printf("soak: FAIL: memory grew by more than 1 MiB after warm-up\n");
        ok = false;
    }
#endif
    if (descriptorsAtEnd > descriptorsAfterWarmUp) {
        std::printf("soak: FAIL: file descriptors leaked\n");
        ok = false;
    }
    if (sinksAtEnd > 0) {
        std::printf("soak: FAIL: sound pipelines leaked\n");
        ok = false;
    }
    std::printf("%d passed, %d failed\n", ok ? 1 : 0, ok ? 0 : 1);
    return ok ? 0 : 1;
}
