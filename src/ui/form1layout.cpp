#include "form1layout.h"

#include "formwindow.h"
#include "picturebox.h"
#include "twips.h"

#include <QLabel>

namespace {

constexpr TwipsRect clientArea { 0, 0, 10890, 10905 };

// Control places, in twips.
constexpr TwipsRect Shape1Place { 2400, 2160, 6015, 4695 };
constexpr TwipsRect Label1Place { 4440, 4560, 1935, 855 };
constexpr TwipsRect Image5Place { 4920, 7800, 975, 975 };
constexpr TwipsRect Image1Place { 1440, 3240, 1935, 1815 };
constexpr TwipsRect Image2Place { 4200, 1560, 2295, 1695 };
constexpr TwipsRect Image3Place { 7320, 3240, 2295, 1815 };
constexpr TwipsRect Image4Place { 4200, 5880, 2295, 1815 };
constexpr TwipsRect Label2Place { 9360, 7080, 495, 495 };
constexpr TwipsRect Label3Place { 9360, 7440, 495, 495 };
constexpr TwipsRect Label4Place { 7560, 7080, 1815, 255 };
constexpr TwipsRect Label5Place { 7560, 7440, 2055, 255 };
constexpr TwipsRect Image6Place { 4680, 8760, 1815, 1335 };
constexpr TwipsRect Label8Place { 7560, 7800, 1815, 255 };
constexpr TwipsRect Label6Place { 9360, 7800, 495, 495 };
constexpr TwipsRect Image7Place { 3840, 5520, 2895, 375 };

QLabel *label(QWidget *window, TwipsRect place, const QString &caption)
{
    auto *control = new QLabel(caption, window);
    control->setGeometry(place.toPixels());
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return control;
}

PictureBox *picture(QWidget *window, TwipsRect place, PictureBox::Sizing sizing)
{
    auto *control = new PictureBox(window, sizing);
    control->setGeometry(place.toPixels());
    return control;
}

} // namespace

Form1Controls buildForm1Layout()
{
    Form1Controls c;
    c.window = std::make_unique<FormWindow>();
    QWidget *w = c.window.get();
    w->setWindowTitle(QStringLiteral("Tolvek - Elifba Alıştırması"));
    w->setFixedSize(clientArea.toPixels().size());

    // Created in drawing order: a later sibling is drawn over an earlier one and takes its clicks.
    c.Shape1 = new QWidget(w);
    c.Shape1->setGeometry(Shape1Place.toPixels());
    c.Shape1->setStyleSheet(QStringLiteral("background-color: rgb(255, 128, 0);"));
    c.Label1 = label(w, Label1Place, QStringLiteral("Tolvek"));
    c.Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    c.Image5 = picture(w, Image5Place, PictureBox::Sizing::Stretch);
    c.Image1 = picture(w, Image1Place, PictureBox::Sizing::Stretch);
    c.Image2 = picture(w, Image2Place, PictureBox::Sizing::Stretch);
    c.Image3 = picture(w, Image3Place, PictureBox::Sizing::Stretch);
    c.Image4 = picture(w, Image4Place, PictureBox::Sizing::Stretch);
    c.Label2 = label(w, Label2Place, QStringLiteral("0"));
    c.Label3 = label(w, Label3Place, QStringLiteral("0"));
    c.Label4 = label(w, Label4Place, QStringLiteral("Doğru Cevaplar:"));
    c.Label5 = label(w, Label5Place, QStringLiteral("Yanlış Cevaplar:"));
    c.Image6 = picture(w, Image6Place, PictureBox::Sizing::Natural);
    c.Label8 = label(w, Label8Place, QStringLiteral("Boş Bırakılan     :"));
    c.Label6 = label(w, Label6Place, QStringLiteral("0"));
    c.Image7 = picture(w, Image7Place, PictureBox::Sizing::Natural);
    return c;
}
