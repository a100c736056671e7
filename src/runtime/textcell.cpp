// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "textcell.h"

#include <QLabel>

TextCell::TextCell(QString initialText, QLabel *view)
    : m_text(std::move(initialText))
    , m_view(view)
{
    if (m_view)
        m_view->setText(m_text);
}

void TextCell::setText(const QString &text)
{
    if (text == m_text)
        return; // an unchanged write raises nothing and repaints nothing
    m_text = text;
    if (m_view)
        m_view->setText(m_text);
    if (m_onChange)
        m_onChange();
}
