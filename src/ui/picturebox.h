// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "click.h"

#include <QImage>
#include <QWidget>

#include <functional>

// Loads a BMP or JPEG picture by full path. Throws Failure naming the path and the reason when the file
// is missing, is not a regular file, cannot be opened, is not such a picture, claims dimensions beyond
// any letter picture's, or is cut short.
QImage loadPicture(const QString &path);

// A picture control: either stretches its picture to its own rectangle or takes the picture's size.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    enum class Sizing { Stretch, Natural };
    PictureBox(QWidget *parent, Sizing sizing);

    void setPicture(const QImage &picture);
    // Loads the file and shows it; on failure the previous picture stays.
    void loadPicture(const QString &path);
    const QImage &picture() const { return m_picture; }
    const QString &picturePath() const { return m_path; }

    void onClick(std::function<void()> handler) { m_click.setHandler(std::move(handler)); }
    // Runs the click handler, as a mouse click does.
    void click() const { m_click.run(); }

signals:
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    Sizing m_sizing;
    QImage m_picture;
    QImage m_scaled; // the picture at the control's size, made on the first paint that needs it
    QString m_path;
    Click m_click;
};
