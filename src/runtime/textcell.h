// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

class QLabel;

// A state cell: the text of a hidden text field or the caption of a label. A write that really changes
// the text runs the change handler inside the write; an unchanged write costs one comparison and
// raises nothing. The text a cell is created with raises nothing either.
class TextCell
{
public:
    explicit TextCell(QString initialText, QLabel *view = nullptr);
    TextCell(const TextCell &) = delete;
    TextCell &operator=(const TextCell &) = delete;

    const QString &text() const { return m_text; }
    void setText(const QString &text);

    // The handler runs synchronously; whatever it throws leaves the write with the new text in place.
    void onChange(std::function<void()> handler) { m_onChange = std::move(handler); }

private:
    QString m_text;
    QLabel *m_view;
    std::function<void()> m_onChange;
};
