// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The interface's signals (moc) live here, whichever platform's recorder is built.
#include "voicerecorder.h"

#include <QMetaObject>

UnavailableVoiceRecorder::UnavailableVoiceRecorder(QString reason, QObject *parent)
    : VoiceRecorder(parent)
    , m_reason(std::move(reason))
{ }

void UnavailableVoiceRecorder::checkInput()
{
    // Told after the call, as a real check is: the window is ready for it by then.
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT inputChecked(m_reason); }, Qt::QueuedConnection);
}

bool UnavailableVoiceRecorder::start()
{
    Q_EMIT failed(m_reason);
    return false;
}
