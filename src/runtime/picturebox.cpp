// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picturebox.h"

#include "appfolder.h"
#include "failure.h"
#include "legibility.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace {

// Far beyond any letter picture, and small enough that a lying header cannot make us allocate much.
constexpr qint64 maxPicturePixels = 16LL * 1024 * 1024;
constexpr int maxPictureSide = 16384;
constexpr qint64 maxPictureFileBytes = 4 * maxPicturePixels + 4096;

[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw Failure(QStringLiteral("Resim yüklenemedi:\n%1\n\n%2").arg(runtime::shownPath(path), reason));
}

// The format by the file's first bytes, whatever its name says; empty for anything else.
QByteArray pictureFormat(const QByteArray &start)
{
    if (start.startsWith("BM"))
        return QByteArrayLiteral("bmp");
    if (start.startsWith("\xFF\xD8\xFF"))
        return QByteArrayLiteral("jpeg");
    return {};
}

// Qt's decoders fill a cut-short picture with blank rows instead of failing, so look for the end first.
bool isCutShort(const QByteArray &bytes, const QByteArray &format)
{
    if (format == "jpeg")
        return !bytes.endsWith("\xFF\xD9"); // a whole JPEG ends with its end-of-image marker
    // An uncompressed bitmap holds every row it claims after its pixel offset.
    if (bytes.size() < 34)
        return true;
    const char *header = bytes.constData();
    const qint64 pixelOffset = qFromLittleEndian<quint32>(header + 10);
    const qint64 width = qFromLittleEndian<qint32>(header + 18);
    const qint64 height = std::abs(qint64(qFromLittleEndian<qint32>(header + 22)));
    const int bitsPerPixel = qFromLittleEndian<quint16>(header + 28);
    const quint32 compression = qFromLittleEndian<quint32>(header + 30);
    if (compression != 0 && compression != 3) // run-length coded: no fixed size to check against
        return false;
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return bytes.size() < pixelOffset + rowBytes * height;
}

} // namespace

QImage loadPicture(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        fail(path, QStringLiteral("Dosya bulunamadı."));
    if (info.isDir())
        fail(path, QStringLiteral("Bu bir klasör, resim dosyası değil."));
    if (!info.isFile())
        fail(path, QStringLiteral("Bu sıradan bir dosya değil ya da ona erişilemiyor."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, QStringLiteral("Dosya açılamadı: %1").arg(file.errorString()));
    if (file.size() == 0)
        fail(path, QStringLiteral("Dosya boş."));

    const QByteArray format = pictureFormat(file.peek(3));
    if (format.isEmpty())
        fail(path, QStringLiteral("Dosya bir BMP ya da JPEG resmi değil."));
    if (file.size() > maxPictureFileBytes)
        fail(path, QStringLiteral("Dosya bir resim için çok büyük (%1 bayt).").arg(file.size()));
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size())
        fail(path, QStringLiteral("Dosya okunamadı: %1").arg(file.errorString()));

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        fail(path, QStringLiteral("Resim bozuk: boyutları okunamıyor."));
    if (size.width() > maxPictureSide || size.height() > maxPictureSide
        || qint64(size.width()) * size.height() > maxPicturePixels)
        fail(path, QStringLiteral("Resmin boyutları çok büyük (%1 × %2).").arg(size.width()).arg(size.height()));
    if (isCutShort(bytes, format))
        fail(path, QStringLiteral("Resim okunamadı: dosya yarıda kesilmiş."));

    QImage picture;
    if (!reader.read(&picture))
        fail(path, QStringLiteral("Resim okunamadı: %1").arg(reader.errorString()));
    return picture;
}

PictureBox::PictureBox(QWidget *parent, Sizing sizing)
    : Clickable(parent)
    , m_sizing(sizing)
{ }

void PictureBox::setPlace(TwipsRect place)
{
    m_place = place;
    applyTwips();
}

void PictureBox::applyTwips()
{
    const TwipsConversion &twips = FormWindow::twipsOf(this);
    const QRect box = twips.pixels(m_place);
    // Without a picture a control of natural size keeps its design size (the link area, the empty feedback).
    if (m_sizing == Sizing::Stretch || m_picture.isNull())
        setGeometry(box);
    else
        setGeometry(QRect(box.topLeft(), twips.pixels(m_picture.naturalSize())));
}

void PictureBox::setPicture(const QImage &picture)
{
    setPicture(picture, {});
}

void PictureBox::setPicture(const QImage &picture, std::function<QImage()> remake)
{
    m_picture.setPicture(picture, std::move(remake));
    if (m_sizing == Sizing::Natural)
        resize(FormWindow::twipsOf(this).pixels(m_picture.naturalSize()));
    update();
    emit pictureChanged();
}

void PictureBox::loadPicture(const QString &path)
{
    QImage picture = ::loadPicture(path);
    m_path = path;
    setPicture(picture);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    // Scaled once per picture and size, in device pixels, so that a label moving over the picture (the
    // splash credits) repaints by copying, and a 2x screen gets the full detail of the picture.
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_picture.at(size(), devicePixelRatioF()));
    if (isMarked()) {
        const int frame = markWidth();
        painter.setPen(QPen(markColour(), frame, markPattern(), Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(frame / 2.0, frame / 2.0, -frame / 2.0, -frame / 2.0));
    }
    if (m_sharper) {
        QTimer::singleShot(0, this, [this, sharper = std::move(m_sharper)] { setPicture(sharper(), sharper); });
        m_sharper = {};
    }
}

void PictureBox::setMark(Mark mark)
{
    if (mark == m_mark)
        return;
    m_mark = mark;
    if (mark != Mark::None) {
        const QImage shown = picture();
        const QColor behind = shown.isNull() ? palette().color(QPalette::Window) : meanColour(shown, shown.rect());
        const QColor tone
            = mark == Mark::RightAnswer ? palette().color(QPalette::Highlight) : QColor::fromRgb(wrongAnswerTone);
        m_markColour = legibleShade(tone, behind, largeTextContrast);
    }
    update();
}

Qt::PenStyle PictureBox::markPattern() const
{
    return m_mark == Mark::ClickedInstead ? Qt::DashLine : Qt::SolidLine;
}

int PictureBox::markWidth() const
{
    return std::max(3, std::min(width(), height()) / 24);
}
