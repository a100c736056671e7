// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "click.h"
#include "formwindow.h"
#include "twips.h"

#include <QFont>
#include <QLabel>

// The labels' font: "MS Sans Serif" bold, asked for by name. Where it is missing, or is the bitmap face
// that the font engine cannot draw (as on Windows), the TrueType face Windows itself puts in its place,
// Microsoft Sans Serif, stands in, and where that is missing too (as on every Linux desktop and under
// Wine) the metric-close Liberation Sans. The size is given in pixels at 96 dpi, so the desktop's DPI
// setting leaves the layout alone; a window drawn smaller has smaller type.
QFont labelFont(double points, const TwipsConversion &twips = {});

// The font a one-line caption is drawn in so that it fits the width: the label's own font when it fits,
// else the same font narrowed just enough.
QFont fontToFit(const QFont &font, const QString &caption, int width);

// A label of the forms runtime, drawn without a background of its own. Its Left is held in twips as the
// single-precision value last written, so that a read gives it back exactly; the label's pixel x follows
// it. A one-line caption wider than the box is drawn narrower instead of being cut off. A label with a
// click handler takes its clicks; any other leaves them to the control under it.
class FormLabel : public Clickable<QLabel, WithoutHandler::PassedOn>, public TwipsControl
{
    Q_OBJECT
public:
    FormLabel(const QString &caption, QWidget *parent);

    void setPlace(TwipsRect place);
    void setFontPoints(double points);
    double fontPoints() const { return m_points; }
    // Another family than the labels' own (empty: theirs again), at the points set.
    void setFontFamily(const QString &family);
    float left() const { return m_left; }
    void setLeft(float twips);

    // The caption keeps the desktop's colour of its foreground role where that reads on the picture
    // behind the label, else takes the nearest shade of it that does (legibleShade).
    void setLegibleOn(QColor background, double minimumContrast);
    QColor textColour() const;

    void applyTwips() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyFont(const TwipsConversion &twips);
    TwipsRect m_place {};
    float m_left = 0;
    double m_points = 0;
    QString m_family;
    QColor m_background;
    double m_minimumContrast = 1;
};
