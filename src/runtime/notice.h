// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace runtime {

// Tells the learner that something did not work, without ending the program, and says it on standard
// error. The default is a warning box over the given window, opened from the event loop once the caller's
// handler is done, never modal: a notice while one is open joins its text. Tests install a recorder.
using NoticeSink = std::function<void(const QString &message)>;
void setNoticeSink(NoticeSink sink);

void showNotice(QWidget *window, const QString &message);

} // namespace runtime
