// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace runtime {

// Tells the learner that something did not work, without ending the program. The default is a warning
// box over the given window; tests install a recorder.
using NoticeSink = std::function<void(const QString &message)>;
void setNoticeSink(NoticeSink sink);

void showNotice(QWidget *window, const QString &message);

} // namespace runtime
