// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wordfont.h"

#include "layoutconstants.h"
#include "runtime/formlabel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <map>

namespace {

// Of the picture: the ink's widest share.
constexpr double inkWidth = 0.84;
// The size the text is shaped at before it is scaled to fit: large, so that hinting plays no part.
constexpr int shapingPixels = 100;

QString tr(const char *text)
{
    return QCoreApplication::translate("Form1", text);
}

} // namespace

WordFont wordFont(const QString &fontPath)
{
    // A font once loaded stays; a missing or bad file is looked at again, as a learner may put it right.
    static std::map<QString, QString> loaded;
    if (const auto found = loaded.find(fontPath); found != loaded.end())
        return { found->second, {} };
    WordFont font;
    const QFileInfo file(fontPath);
    if (!file.isFile()) {
        font.problem = tr("Kelimelerin yazı tipi bulunamadı:\n%1").arg(QDir::toNativeSeparators(fontPath));
    } else {
        const int id = QFontDatabase::addApplicationFont(fontPath);
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            font.problem = tr("Kelimelerin yazı tipi okunamadı:\n%1").arg(QDir::toNativeSeparators(fontPath));
        else
            font.family = families.constFirst();
    }
    if (font.usable())
        loaded.emplace(fontPath, font.family);
    return font;
}

QFont readingFont(int pixelSize)
{
    QFont font = labelFont(1);
    font.setPixelSize(pixelSize);
    return font;
}

QImage drawWordPicture(const QString &text, const QFont &font, double emShare, QSize size, qreal devicePixelRatio)
{
    const QSize device = (QSizeF(size) * devicePixelRatio).toSize();
    QImage image(device, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(QColor::fromRgb(form1::letterPaper));
    if (text.isEmpty() || device.isEmpty())
        return image;
    // The whole text shaped at once (Qt shapes with HarfBuzz), then its outline scaled: the ink is centred,
    // not the font's line box, since Arabic words sit very differently on the baseline.
    QFont shaping = font;
    shaping.setPixelSize(shapingPixels);
    QPainterPath outline;
    outline.addText(0, 0, shaping, text);
    const QRectF bounds = outline.boundingRect();
    if (bounds.isEmpty())
        return image;
    const double scale = std::min(inkWidth * size.width() / bounds.width(), emShare * size.height() / shapingPixels);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    painter.scale(scale, scale);
    painter.translate(-bounds.center());
    painter.fillPath(outline, QColor::fromRgb(form1::letterInk));
    return image;
}
