// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick of the window benchmark: a bare Qt Widgets program that shows one window of the splash
// window's size with the picture the splash shows.
#include "assets/builtinpictures.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class PictureWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), m_picture);
    }

private:
    const QImage m_picture = assets::splashPicture();
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PictureWindow window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(938, 713);
    window.show();
    return app.exec();
}
