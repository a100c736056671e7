// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

// A picture drawn at a size of its window at the device's resolution: as it is when it already has those
// device pixels (a 1x picture at 1x, an @2x picture at 2x), else scaled smoothly once and kept, so that
// no screen scale pixel-doubles it and repaints only copy.
class DevicePicture
{
public:
    void setPicture(const QImage &picture)
    {
        m_picture = picture;
        m_shown = QImage();
    }
    const QImage &picture() const { return m_picture; }
    // The picture's own size in device-independent pixels.
    QSize naturalSize() const { return m_picture.deviceIndependentSize().toSize(); }

    const QImage &at(QSize size, qreal devicePixelRatio)
    {
        const QSize device = (QSizeF(size) * devicePixelRatio).toSize();
        if (m_shown.isNull() || m_shown.size() != device || m_shown.devicePixelRatio() != devicePixelRatio) {
            m_shown = m_picture.size() == device
                ? m_picture
                : m_picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_shown.setDevicePixelRatio(devicePixelRatio);
        }
        return m_shown;
    }

private:
    QImage m_picture;
    QImage m_shown;
};
