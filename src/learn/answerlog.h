// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "learnermodel.h"
#include "progressreport.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Every answer of learning mode, kept beside the progress file in answers.jsonl, one JSON object a line:
// for a teacher's export and for fitting the learner model again (tools/refit_model).
//
// An answer is appended under a lock file with one write, flushed and checked; a line cut short (a kill,
// a full disk) is cut off again or, if that fails, skipped by the reader, and the next line starts on a
// line of its own. Answers that could not be written stay in memory and go with the next append; the
// learner is told once, with the cause (whyNotWritable), after the lock is released. The log is bounded:
// once the file passes compactBytes it is rewritten whole (writeWholeFile) with its last `kept` answers;
// a file over readBytes, or one that is no regular file, is not read (readWholeFile).
class AnswerLog
{
public:
    static constexpr int kept = 5000;
    static constexpr qint64 compactBytes = 2 * 1024 * 1024;
    static constexpr qint64 readBytes = 8 * 1024 * 1024;
    using NoticeSink = std::function<void(const QString &message)>;

    explicit AnswerLog(QString folder, NoticeSink notice = {}, QString fileName = QStringLiteral("answers.jsonl"));
    QString filePath() const;

    // Appends the answer (and any not yet written); false if it is still only in memory.
    bool append(const LoggedAnswer &answer);
    // The answers kept, oldest first, those not yet written included.
    QList<LoggedAnswer> read() const;
    // Forgets every answer: the file is removed.
    bool clear();
    qsizetype pendingCount() const { return m_pending.size(); }

    // The answers as the model hears them.
    static QList<Answer> modelAnswers(const QList<LoggedAnswer> &answers);
    // One line of the file, and back (nullopt for a line that is not one).
    static QByteArray line(const LoggedAnswer &answer);
    static std::optional<LoggedAnswer> parse(const QByteArray &line);

private:
    bool writePending();
    // Under the lock: appends the pending answers; the cause, for the learner, if it could not.
    QString tryWrite();
    bool compact();
    QList<LoggedAnswer> readFile() const;

    QString m_folder;
    NoticeSink m_notice;
    QString m_fileName;
    QList<LoggedAnswer> m_pending;
    bool m_told = false;
};
