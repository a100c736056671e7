// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

#include <functional>

// A picture drawn at a size of its window at the device's resolution: as it is when it already has those
// device pixels (a 1x picture at 1x, an @2x picture at 2x), else scaled smoothly once and kept, so that
// no screen scale pixel-doubles it and repaints only copy. A picture that can be made again (a built-in
// one) keeps only its copy at the shown size, so that a large @2x picture is not held twice.
class DevicePicture
{
public:
    void setPicture(const QImage &picture, std::function<QImage()> remake = {})
    {
        m_picture = picture;
        m_natural = picture.deviceIndependentSize().toSize();
        m_remake = std::move(remake);
        m_shown = QImage();
    }
    bool isNull() const { return m_natural.isEmpty(); }
    QImage picture() const { return m_picture.isNull() && m_remake ? m_remake() : m_picture; }
    // The picture's own size in device-independent pixels.
    QSize naturalSize() const { return m_natural; }

    const QImage &at(QSize size, qreal devicePixelRatio)
    {
        const QSize device = (QSizeF(size) * devicePixelRatio).toSize();
        if (m_shown.isNull() || m_shown.size() != device || m_shown.devicePixelRatio() != devicePixelRatio) {
            const QImage source = picture();
            m_shown = source.size() == device ? source
                                              : source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_shown.setDevicePixelRatio(devicePixelRatio);
            if (m_remake)
                m_picture = QImage();
        }
        return m_shown;
    }

private:
    QImage m_picture;
    QSize m_natural;
    std::function<QImage()> m_remake;
    QImage m_shown;
};
