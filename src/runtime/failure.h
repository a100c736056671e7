// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <exception>
#include <functional>

// A failure that no handler catches. Its message is what the failure report shows to the learner.
class Failure : public std::exception
{
public:
    explicit Failure(QString message)
        : m_message(std::move(message))
        , m_utf8(m_message.toUtf8())
    { }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

namespace runtime {

// Shows the failure to the learner and returns when it has been acknowledged. The default is a message
// box; tests install a recorder.
using FailureSink = std::function<void(const QString &message)>;
void setFailureSink(FailureSink sink);

// Reports a failure and ends the program with a non-zero exit status.
void reportFailure(const QString &message);

// Ends the program: every window disappears, no further handler runs, and the event loop returns
// the status. Before the event loop runs, main() reads the status from exitStatus().
void endProgram(int status);
bool hasEnded();
int exitStatus();
// Lets the next program start afresh; for tests that run several programs in one process.
void resetForTest();

// Every entry point from the event loop (clicks, ticks, window load and unload) goes through here, so
// that no exception crosses the Qt event loop and nothing runs once the program has ended.
template <class Handler> void runHandler(Handler &&handler) noexcept
{
    if (hasEnded())
        return;
    try {
        handler();
    } catch (const Failure &failure) {
        reportFailure(failure.message());
    } catch (const std::exception &error) {
        reportFailure(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        reportFailure(QStringLiteral("Bilinmeyen hata"));
    }
}

} // namespace runtime
