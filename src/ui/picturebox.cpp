/*
 * Reads BMP and JPEG files and shows them in a widget that can be clicked. The free loadPicture
 * throws a Failure at the first check a file does not pass; the member of that name hands its
 * image to setPicture, which asks for a repaint. A press and a release make a click through the
 * shared m_pressed.
 */
#include "picturebox.h"

#include "failure.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Far beyond any letter picture, and small enough that a lying header cannot make us allocate much.
constexpr qint64 maxPicturePixels = 16LL * 1024 * 1024;
constexpr int maxPictureSide = 16384;

[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw Failure(QStringLiteral("Resim yüklenemedi:\n%1\n\n%2").arg(path, reason));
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
        fail(path, QStringLiteral("Bu sıradan bir dosya değil."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, QStringLiteral("Dosya açılamadı: %1").arg(file.errorString()));
    if (file.size() == 0)
        fail(path, QStringLiteral("Dosya boş."));

    QImageReader reader(&file);
    // The content decides, not the name: a JPEG named .bmp loads, a PNG named .jpg is refused
    // below.
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "bmp" && format != "jpeg")
        fail(path, QStringLiteral("Dosya bir BMP ya da JPEG resmi değil."));
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        fail(path, QStringLiteral("Resim bozuk: boyutları okunamıyor."));
    // The header's size is judged before any pixel is decoded: 5000 × 4000 keeps the side limit
    // but breaks the pixel limit, 4096 × 4096 just passes both.
    if (size.width() > maxPictureSide || size.height() > maxPictureSide
        || qint64(size.width()) * size.height() > maxPicturePixels)
        fail(path, QStringLiteral("Resmin boyutları çok büyük (%1 × %2).").arg(size.width()).arg(size.height()));

    QImage picture;
    if (!reader.read(&picture))
        fail(path, QStringLiteral("Resim okunamadı: %1").arg(reader.errorString()));
    return picture;
}

PictureBox::PictureBox(QWidget *parent, Sizing sizing)
    : QWidget(parent)
    , m_sizing(sizing)
{ }

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    // The box is resized before pictureChanged goes out, so listeners find the new size.
    if (m_sizing == Sizing::Natural)
        resize(m_picture.size());
    update();
    emit pictureChanged();
}

void PictureBox::loadPicture(const QString &path)
{
    // Loading comes first: if it throws, the old path and picture stay.
    QImage picture = ::loadPicture(path);
    m_path = path;
    setPicture(picture);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    if (m_sizing == Sizing::Stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), m_picture);
    } else {
        painter.drawImage(QPoint(0, 0), m_picture);
    }
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button while the left one is held clears this too, and the left release
    // then makes no click.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a press and release of the left button on the same control.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click && m_onClick)
        runtime::runHandler(m_onClick);
}
