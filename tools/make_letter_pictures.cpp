// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the letter pictures and the two feedback pictures of the folder resimler as 24-bit bitmaps:
// each letter of the letter table large, from a free Arabic font, alone in resimler itself and at the
// start, in the middle and at the end of a word in the forms' folders of it. A form shows the joining
// strokes on the sides where the letter joins its neighbours, in a lighter ink; every letter in every
// form stands on one baseline at one scale, so that heights and descenders are true to each other.
//
//   make_letter_pictures FONT_FILE OUTPUT_FOLDER

#include "content/assetpaths.h"
#include "content/letters.h"
#include "runtime/picturebox.h"
#include "runtime/shapedtext.h"
#include "ui/layoutconstants.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Twice the largest choice rectangle, so that the letters stay sharp on a 2x screen.
constexpr QSize letterSize = form1::letterPictureSize;
// Natural size of the feedback pictures, the place below the skip picture.
constexpr QSize feedbackSize = form1::feedbackPictureSize;

const QColor paper = QColor::fromRgb(form1::letterPaper);
const QColor ink = QColor::fromRgb(form1::letterInk);
const QColor strokeInk = QColor::fromRgb(form1::joiningStrokeInk);
// The share of the picture that the widest letter and the tallest stretch from ascender to descender fill.
constexpr double filled = 0.9;

// A letter in a form, as outlines placed with the start of its baseline at (0, 0): the letter's own and
// its joining strokes, shaped as one text so that they join.
struct FormOutline
{
    QPainterPath letter;
    QPainterPath strokes;
    QRectF bounds() const { return letter.boundingRect().united(strokes.boundingRect()); }
};

FormOutline formOutline(const QFont &font, const Letter &letter, LetterForm form)
{
    const FormText shown = formText(letter, form);
    const ShapedText shaped(shown.text, font);
    const ShapedText::Split parts = shaped.split(shown.letterStart, shown.letterLength);
    return { ShapedText::outlineOf(parts.range), ShapedText::outlineOf(parts.rest) };
}

// The pictures' geometry: one scale, and one baseline at the same height.
struct Frame
{
    double scale;
    double baseline; // in pixels from the top
};

Frame commonFrame(const std::vector<FormOutline> &outlines)
{
    double widest = 0, above = 0, below = 0;
    for (const FormOutline &outline : outlines) {
        const QRectF bounds = outline.bounds();
        widest = std::max(widest, bounds.width());
        above = std::max(above, -bounds.top());
        below = std::max(below, bounds.bottom());
    }
    const double scale = std::min(filled * letterSize.width() / widest, filled * letterSize.height() / (above + below));
    // The stretch from the highest ascender to the lowest descender centred in the height.
    return { scale, (letterSize.height() - (above + below) * scale) / 2 + above * scale };
}

QImage drawLetter(const FormOutline &outline, Frame frame)
{
    QImage image(letterSize, QImage::Format_RGB32);
    image.fill(paper);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred across, on the common baseline; the strokes under the letter where they meet.
    const QRectF bounds = outline.bounds();
    painter.translate(letterSize.width() / 2.0, frame.baseline);
    painter.scale(frame.scale, frame.scale);
    painter.translate(-bounds.center().x(), 0);
    painter.fillPath(outline.strokes, strokeInk);
    painter.fillPath(outline.letter, ink);
    return image;
}

QImage drawFeedback(bool right)
{
    const QColor tone = right ? QColor(0x2e, 0x8b, 0x3e) : QColor::fromRgb(PictureBox::wrongAnswerTone);
    // The card fills the whole bitmap: a bitmap has no transparency to show rounded corners over the paper.
    const auto tint = [&](int c) { return 255 - (255 - c) * 22 / 100; }; // the tone, mostly paper-white
    QImage image(feedbackSize, QImage::Format_RGB32);
    image.fill(QColor(tint(tone.red()), tint(tone.green()), tint(tone.blue())));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(tone.darker(130), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(QPointF(0, 0), QSizeF(feedbackSize)).adjusted(1, 1, -1, -1));

    // The sign in a disc above the word.
    const QRectF disc(feedbackSize.width() / 2.0 - 22, 8, 44, 44);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tone);
    painter.drawEllipse(disc);
    painter.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF c = disc.center();
    if (right) {
        painter.drawPolyline(QPolygonF { c + QPointF(-11, 1), c + QPointF(-3, 9), c + QPointF(12, -8) });
    } else {
        painter.drawLine(c + QPointF(-9, -9), c + QPointF(9, 9));
        painter.drawLine(c + QPointF(9, -9), c + QPointF(-9, 9));
    }

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(17);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(tone.darker(140));
    painter.drawText(QRectF(0, 54, feedbackSize.width(), 30), Qt::AlignCenter,
        right ? QStringLiteral("Doğru") : QStringLiteral("Yanlış"));
    return image;
}

bool saveBitmap(const QImage &image, const QString &path)
{
    // 24-bit Windows bitmaps, as the drill's picture folder has always held.
    return image.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: make_letter_pictures FONT_FILE OUTPUT_FOLDER\n");
        return 2;
    }
    const int fontId = QFontDatabase::addApplicationFont(args[1]);
    if (fontId < 0) {
        std::fprintf(stderr, "make_letter_pictures: cannot load font %s\n", qPrintable(args[1]));
        return 1;
    }
    QFont font(QFontDatabase::applicationFontFamilies(fontId).value(0));
    font.setPixelSize(200);

    const QDir output(args[2]);
    if (!output.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_letter_pictures: cannot create %s\n", qPrintable(args[2]));
        return 1;
    }

    // One scale and one baseline for every letter in every form: a letter is the same size at the start
    // of a word as alone, and every turn shows its four letters true to each other.
    std::vector<std::pair<QString, LetterForm>> pictures;
    std::vector<FormOutline> outlines;
    for (const LetterForm form : letterForms) {
        for (const Letter &letter : allLetters()) {
            pictures.emplace_back(letter.name.toString(), form);
            outlines.push_back(formOutline(font, letter, form));
        }
    }
    const Frame frame = commonFrame(outlines);
    for (const LetterForm form : letterForms) {
        if (!output.mkpath(
                assets::letterFormFolder(form).isEmpty() ? QStringLiteral(".") : assets::letterFormFolder(form))) {
            std::fprintf(
                stderr, "make_letter_pictures: cannot create %s\n", qPrintable(assets::letterFormFolder(form)));
            return 1;
        }
    }

    int failures = 0;
    QStringList written;
    auto save = [&](const QImage &image, const QString &fileName) {
        written.append(fileName);
        if (!saveBitmap(image, output.filePath(fileName))) {
            std::fprintf(stderr, "make_letter_pictures: cannot write %s\n", qPrintable(fileName));
            ++failures;
        }
    };
    for (std::size_t picture = 0; picture < pictures.size(); ++picture) {
        const auto &[name, form] = pictures[picture];
        const QString folder = assets::letterFormFolder(form);
        save(drawLetter(outlines[picture], frame), (folder.isEmpty() ? QString() : folder + u'/') + name + u".bmp");
    }
    save(drawFeedback(true), QStringLiteral("doğru.bmp"));
    save(drawFeedback(false), QStringLiteral("yanlış.bmp"));
    // The folders hold these pictures and no others: those of letters no longer in the table go, as the
    // recording tool's recordings do.
    for (const LetterForm form : letterForms) {
        const QString folder = assets::letterFormFolder(form);
        const QString prefix = folder.isEmpty() ? QString() : folder + u'/';
        const QDir pictures(folder.isEmpty() ? output : QDir(output.filePath(folder)));
        for (const QString &file : pictures.entryList({ QStringLiteral("*.bmp") }, QDir::Files)) {
            if (!written.contains(prefix + file) && !QFile::remove(output.filePath(prefix + file))) {
                std::fprintf(stderr, "make_letter_pictures: cannot remove %s\n", qPrintable(prefix + file));
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
