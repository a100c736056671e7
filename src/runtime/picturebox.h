// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "click.h"
#include "devicepicture.h"
#include "formwindow.h"

#include <QImage>
#include <QWidget>

#include <functional>

// Loads a BMP or JPEG picture by full path. Throws Failure naming the path and the reason when the file
// is missing, is not a regular file, cannot be opened, is not such a picture, claims dimensions beyond
// any letter picture's, or is cut short.
QImage loadPicture(const QString &path);

// A picture control: either stretches its picture to its own rectangle or takes the picture's size (at
// its window's scale). Either way it is drawn at the device's resolution, scaled smoothly where needed.
class PictureBox : public Clickable<QWidget>, public TwipsControl
{
    Q_OBJECT
public:
    enum class Sizing { Stretch, Natural };
    PictureBox(QWidget *parent, Sizing sizing);

    // The control's place; a picture of natural size keeps only the top-left corner of it.
    void setPlace(TwipsRect place);
    void applyTwips() override;

    void setPicture(const QImage &picture);
    // A built-in picture, made again by remake whenever it is needed at another size.
    void setPicture(const QImage &picture, std::function<QImage()> remake);
    // Once the picture has been shown, it is replaced by the one that sharper makes: a large picture
    // with more detail, slow to decode, does not keep the window from appearing.
    void sharpenAfterFirstShow(std::function<QImage()> sharper) { m_sharper = std::move(sharper); }
    // Loads the file and shows it; on failure the previous picture stays.
    void loadPicture(const QString &path);
    QImage picture() const { return m_picture.picture(); }
    const QString &picturePath() const { return m_path; }

    // The frames learning mode draws after a wrong answer, each in the shade of its tone that reads on the
    // picture (as the labels' text does on theirs): around the right answer, solid, in the desktop's
    // highlight colour; around the picture clicked instead, dashed, in the wrong answer's red. Pattern and
    // colour both tell them apart, so that no learner needs the colours to see which two were mixed up.
    enum class Mark { None, RightAnswer, ClickedInstead };
    void setMark(Mark mark);
    Mark mark() const { return m_mark; }
    bool isMarked() const { return m_mark != Mark::None; }
    QColor markColour() const { return m_markColour; }
    Qt::PenStyle markPattern() const;
    int markWidth() const;
    // The wrong answer's red, of the mark and of the feedback picture "Yanlış".
    static constexpr QRgb wrongAnswerTone = 0xffc62828;

signals:
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Sizing m_sizing;
    TwipsRect m_place {};
    DevicePicture m_picture; // at the control's size, scaled on the first paint that needs it
    QString m_path;
    std::function<QImage()> m_sharper;
    Mark m_mark = Mark::None;
    QColor m_markColour; // worked out once when marked: the picture does not change under a mark
};
