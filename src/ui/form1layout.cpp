// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1layout.h"

#include "assets/builtinpictures.h"
#include "form1keys.h"
#include "runtime/formlabel.h"
#include "runtime/formwindow.h"
#include "runtime/legibility.h"
#include "runtime/picturebox.h"
#include "runtime/shape.h"

#include <QCoreApplication>

namespace {

using namespace form1; // the places shared with the tools that draw the pictures

// The other control places, in twips.
constexpr TwipsRect Shape1Place { 2400, 2160, 6015, 4695 };
constexpr TwipsRect Label1Place { 4440, 4560, 1935, 855 };
constexpr TwipsRect Label2Place { 9360, 7080, 495, 495 };
constexpr TwipsRect Label3Place { 9360, 7440, 495, 495 };
constexpr TwipsRect Label4Place { 7560, 7080, 1815, 255 };
constexpr TwipsRect Label5Place { 7560, 7440, 2055, 255 };
constexpr TwipsRect Label8Place { 7560, 7800, 1815, 255 };
constexpr TwipsRect Label6Place { 9360, 7800, 495, 495 };
constexpr TwipsRect Label9Place { 4440, 5010, 1935, 375 }; // below the centre name's one line
constexpr TwipsRect Menu1Place { 1200, 960, 1215, 375 }; // the paper's empty top left corner
constexpr TwipsRect Label10Place { 2520, 960, 5775, 375 }; // beside it, centred over the diamond

constexpr double scoreFontPoints = 9.75;
constexpr double letterFontPoints = 18;
const QColor scoreColour(0, 0, 255);
const QColor shapeColour(255, 128, 0);

// Every control carries its designer name, for accessibility tools and tests.
FormLabel *label(QWidget *window, const QString &name, TwipsRect place, const QString &caption, double points)
{
    auto *control = new FormLabel(caption, window);
    control->setObjectName(name);
    control->setPlace(place);
    control->setFontPoints(points);
    return control;
}

FormLabel *scoreLabel(QWidget *window, const QString &name, TwipsRect place, const QString &caption)
{
    FormLabel *control = label(window, name, place, caption, scoreFontPoints);
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, scoreColour);
    control->setPalette(palette);
    return control;
}

PictureBox *picture(QWidget *window, const QString &name, TwipsRect place, PictureBox::Sizing sizing, bool hand)
{
    auto *control = new PictureBox(window, sizing);
    control->setObjectName(name);
    control->setPlace(place);
    if (hand)
        control->setCursor(assets::handCursor(window->devicePixelRatioF()));
    return control;
}

} // namespace

Form1Controls buildForm1Layout()
{
    Form1Controls c;
    // A fixed single frame: title bar with icon, caption and close box, no minimise or maximise box.
    c.window = std::make_unique<FormWindow>(nullptr,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint);
    FormWindow *w = c.window.get();
    w->setObjectName(QStringLiteral("Form1"));
    w->setWindowTitle(QStringLiteral("Tolvek - Elifba Alıştırması"));
    w->setWindowIcon(assets::programIcon());
    w->setClientArea(form1ClientArea);
    w->setCursor(Qt::ArrowCursor);
    const qreal ratio = w->devicePixelRatioF();
    w->setPicture(assets::windowPicture(ratio), [ratio] { return assets::windowPicture(ratio); });

    // Created in drawing order: a later sibling is drawn over an earlier one and takes its clicks.
    c.Shape1 = new Shape(w, shapeColour);
    c.Shape1->setObjectName(QStringLiteral("Shape1"));
    c.Shape1->setPlace(Shape1Place);

    c.Label1 = label(w, QStringLiteral("Label1"), Label1Place, QStringLiteral("Tolvek"), letterFontPoints);
    c.Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    c.Label1->setForegroundRole(QPalette::Highlight); // the desktop's colour for selected items, and follows it
    c.Label1->setLegibleOn(meanColour(w->picture(), TwipsConversion().pixels(Label1Place)), largeTextContrast);
    c.Label1->setCursor(assets::handCursor(w->devicePixelRatioF())); // a click hears the name again

    c.Label9 = label(w, QStringLiteral("Label9"), Label9Place, QString(), scoreFontPoints);
    c.Label9->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    c.Label9->setForegroundRole(QPalette::Highlight); // as the name it belongs to
    c.Label9->setLegibleOn(meanColour(w->picture(), TwipsConversion().pixels(Label9Place)), textContrast);
    c.Label9->setAttribute(Qt::WA_TransparentForMouseEvents); // the centre name's box keeps its clicks

    c.Image5 = picture(w, QStringLiteral("Image5"), Image5Place, PictureBox::Sizing::Stretch, true);
    c.Image5->setPicture(assets::skipPicture(w->devicePixelRatioF()));
    c.Image5->setAccessibleName(QStringLiteral("Diğer Soru")); // what the button picture says
    c.Image1 = picture(w, QStringLiteral("Image1"), Image1Place, PictureBox::Sizing::Stretch, true);
    c.Image2 = picture(w, QStringLiteral("Image2"), Image2Place, PictureBox::Sizing::Stretch, true);
    c.Image3 = picture(w, QStringLiteral("Image3"), Image3Place, PictureBox::Sizing::Stretch, true);
    c.Image4 = picture(w, QStringLiteral("Image4"), Image4Place, PictureBox::Sizing::Stretch, true);
    c.Label2 = scoreLabel(w, QStringLiteral("Label2"), Label2Place, QStringLiteral("0"));
    c.Label3 = scoreLabel(w, QStringLiteral("Label3"), Label3Place, QStringLiteral("0"));
    c.Label4 = scoreLabel(w, QStringLiteral("Label4"), Label4Place, QStringLiteral("Doğru Cevaplar:"));
    c.Label5 = scoreLabel(w, QStringLiteral("Label5"), Label5Place, QStringLiteral("Yanlış Cevaplar:"));
    c.Image6 = picture(w, QStringLiteral("Image6"), Image6Place, PictureBox::Sizing::Natural, false);
    c.Label8 = scoreLabel(w, QStringLiteral("Label8"), Label8Place, QStringLiteral("Boş Bırakılan     :"));
    c.Label6 = scoreLabel(w, QStringLiteral("Label6"), Label6Place, QStringLiteral("0"));
    c.Image7 = picture(w, QStringLiteral("Image7"), Image7Place, PictureBox::Sizing::Natural, true);
    c.Image7->setAccessibleName(QStringLiteral("Ana sayfa")); // the link over the painted address
    c.Menu1
        = label(w, QStringLiteral("Menu1"), Menu1Place, QCoreApplication::translate("Form1", "Menü"), scoreFontPoints);
    c.Menu1->setForegroundRole(QPalette::Highlight);
    c.Menu1->setLegibleOn(meanColour(w->picture(), TwipsConversion().pixels(Menu1Place)), textContrast);
    c.Menu1->setCursor(assets::handCursor(w->devicePixelRatioF()));
    c.Menu1->setAccessibleName(c.Menu1->text());
    c.Label10 = label(w, QStringLiteral("Label10"), Label10Place, QString(), scoreFontPoints);
    c.Label10->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    c.Label10->setForegroundRole(QPalette::Highlight); // as the menu button beside it
    c.Label10->setLegibleOn(meanColour(w->picture(), TwipsConversion().pixels(Label10Place)), textContrast);
    c.Label10->hide(); // shown only while it has something to say
    bindForm1Keys(*w); // and the tooltips that name the keys
    w->fitToScreen();
    return c;
}
