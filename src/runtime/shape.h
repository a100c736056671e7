// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "formwindow.h"

#include <QColor>
#include <QWidget>

// A decorative shape: a rounded outline in one colour, open inside so that the window picture shows
// through. It takes no clicks.
class Shape : public QWidget, public TwipsControl
{
public:
    Shape(QWidget *parent, QColor colour);
    void setPlace(TwipsRect place);
    void applyTwips() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
    TwipsRect m_place {};
};
