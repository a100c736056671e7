// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints where the controls of a window lie on this desktop, as the program lays them out: the window is
// built by the program's own layout, shown on the current screen so that it fits itself to the screen and
// its frame, and measured; then it closes again. Test scripts click and look at these places, which
// depend on the screen's size and scale.
//
//   layout_places form1|form2
//
// Output, in device pixels: "window WIDTH HEIGHT" (the client area), "frame LEFT TOP RIGHT BOTTOM",
// "scale S" (the layout's scale, 1 at full size), then one line per control: "NAME X Y WIDTH HEIGHT" from
// the top-left corner of the client area.

#include "runtime/formwindow.h"
#include "ui/form1layout.h"
#include "ui/form2layout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <cmath>
#include <cstdio>

namespace {

void settle(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

QRect devicePixels(const QRect &r, qreal ratio)
{
    const auto at = [ratio](int v) { return static_cast<int>(std::lround(v * ratio)); };
    return QRect(QPoint(at(r.left()), at(r.top())), QPoint(at(r.left() + r.width()) - 1, at(r.top() + r.height()) - 1));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 || (args[1] != u"form1" && args[1] != u"form2")) {
        std::fprintf(stderr, "usage: layout_places form1|form2\n");
        return 2;
    }
    Form1Controls form1;
    Form2Controls form2;
    FormWindow *window = nullptr;
    if (args[1] == u"form1") {
        form1 = buildForm1Layout();
        window = form1.window.get();
    } else {
        form2 = buildForm2Layout();
        window = form2.window.get();
    }
    window->show();
    // Until the window manager has framed the window and the window has fitted itself to that frame.
    QElapsedTimer clock;
    clock.start();
    const bool framed = !window->windowFlags().testFlag(Qt::FramelessWindowHint);
    while (
        clock.elapsed() < 5000 && (!window->isVisible() || (framed && window->windowHandle()->frameMargins().isNull())))
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    settle(300);

    const qreal ratio = window->devicePixelRatioF();
    const QSize client = devicePixels(QRect(QPoint(0, 0), window->size()), ratio).size();
    const QMargins frame = window->windowHandle()->frameMargins() * ratio;
    std::printf("window %d %d\n", client.width(), client.height());
    std::printf("frame %d %d %d %d\n", frame.left(), frame.top(), frame.right(), frame.bottom());
    std::printf("scale %.6f\n", window->twips().scale());
    for (const QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control->objectName().isEmpty() || control->isHidden())
            continue;
        const QRect place = devicePixels(control->geometry(), ratio);
        std::printf(
            "%s %d %d %d %d\n", qPrintable(control->objectName()), place.x(), place.y(), place.width(), place.height());
    }
    std::fflush(stdout);
    window->close();
    return 0;
}
