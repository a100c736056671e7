// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form2layout.h"

#include "assets/builtinpictures.h"
#include "runtime/formlabel.h"
#include "runtime/formwindow.h"
#include "runtime/legibility.h"
#include "runtime/picturebox.h"

namespace {

using namespace form2; // the places shared with the tool that draws the splash picture

constexpr double creditsFontPoints = 9.75;

// One line of 138 characters; the label breaks it at blanks and cuts off what its height cannot hold.
const QString credits = QStringLiteral("Sesler espeak-ng konuşma sentezleyicisinden.             "
                                       "Desteği için özgür yazılım topluluğuna teşekkürler. "
                                       "Allah hepsinden razı olsun...");

// The credits travel along the band at the bottom of the picture: its colour as the window shows it.
QColor creditsBackground(const QImage &picture)
{
    const QSizeF size = picture.deviceIndependentSize();
    const QRect shown = TwipsConversion().pixels(Image1Place);
    const QRect band
        = TwipsConversion().pixels(TwipsRect { 0, Label1Place.top, form2ClientArea.width, Label1Place.height });
    const double across = size.width() / shown.width();
    const double down = size.height() / shown.height();
    return meanColour(picture,
        QRect(
            int(band.left() * across), int(band.top() * down), int(band.width() * across), int(band.height() * down)));
}

} // namespace

Form2Controls buildForm2Layout()
{
    Form2Controls c = buildForm2Window();
    addForm2Credits(c);
    return c;
}

Form2Controls buildForm2Window()
{
    Form2Controls c;
    // No frame and no title bar; a splash window gets no taskbar button but still takes clicks.
    c.window = std::make_unique<FormWindow>(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    FormWindow *w = c.window.get();
    w->setObjectName(QStringLiteral("Form2"));
    w->setWindowTitle(QStringLiteral("Tolvek"));
    w->setClientArea(form2ClientArea);

    c.Image1 = new PictureBox(w, PictureBox::Sizing::Stretch);
    c.Image1->setObjectName(QStringLiteral("Image1"));
    c.Image1->setPlace(Image1Place);
    // Above 1x the splash first shows its 1x picture, smoothly scaled, and its sharp @2x picture, four
    // times as slow to decode, a moment later, so that the splash comes up as soon as at 1x.
    c.Image1->setPicture(assets::splashPicture(), [] { return assets::splashPicture(); });
    const qreal ratio = w->devicePixelRatioF();
    if (ratio > 1)
        c.Image1->sharpenAfterFirstShow([ratio] { return assets::splashPicture(ratio); });
    w->fitToScreen();
    return c;
}

void addForm2Credits(Form2Controls &c)
{
    if (c.Label1)
        return;
    FormWindow *w = c.window.get();
    w->setWindowIcon(assets::programIcon());
    // Over the picture, which was made first.
    c.Label1 = new FormLabel(credits, w);
    c.Label1->setObjectName(QStringLiteral("Label1"));
    c.Label1->setPlace(Label1Place);
    c.Label1->setFontPoints(creditsFontPoints);
    c.Label1->setWordWrap(true);
    c.Label1->setLegibleOn(creditsBackground(c.Image1->picture()), textContrast);
    // The credits have no click handler: a click on them does nothing, and reaches neither the window
    // nor the picture.
    c.Label1->setAttribute(Qt::WA_NoMousePropagation);
    c.Label1->show(); // a child made after its window is shown stays hidden until told
}
