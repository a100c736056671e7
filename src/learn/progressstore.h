// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "answerlog.h"
#include "learnclock.h"
#include "learnermodel.h"
#include "letterset.h"
#include "progressreport.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

// One learner's progress in learning mode, kept in a small JSON file in the data folder.
//
// The file holds the model's state per letter and form and the right and wrong answers per day, with
// a format number. Every answer is written at once: under a lock file the file is read again, the
// answers not yet written are replayed onto what it holds (another copy of the program may have
// written since) and the result is written through QSaveFile, which replaces the file whole or not at
// all. So a kill at any moment loses at most the answer being written, and two copies of the program
// never lose each other's answers. The state stays small (its size grows with the letters, not the
// answers), so reading it again for each answer is cheap; an append-only log would need compacting.
//
// A file that cannot be read (not JSON, cut short, of a newer format) is moved aside under a name that
// says so, never deleted; the learner is told once and learning starts afresh. Where the folder cannot
// be written, the learner is told once; answers are kept in memory and written once it can be again.
class ProgressStore
{
public:
    static constexpr int format = 1;
    using NoticeSink = std::function<void(const QString &message)>;

    ProgressStore(QString folder, const LearnClock &clock, NoticeSink notice);
    // Tries once more to write what is not yet written.
    ~ProgressStore();
    ProgressStore(const ProgressStore &) = delete;
    ProgressStore &operator=(const ProgressStore &) = delete;

    // The user's data folder, where the program keeps progress.
    static QString defaultFolder();
    QString filePath() const;

    // Reads the file, if there is one.
    void open();
    // Feeds the answer to the model and writes it; or, told to write later, leaves the writing to a
    // writePending() that comes soon (the drill's, once the answer's outcome is on the screen) or to the
    // next answer, whichever is first.
    enum class Write { Now, Later };
    void record(const Answer &answer, Write when = Write::Now);
    void writePending();
    // Forgets everything learned: the file is emptied too, and the answer log removed.
    void reset();
    // Every answer of learning mode, beside the progress file.
    AnswerLog &answerLog() { return m_log; }
    // The letters of the set in its forms whose predicted recall falls to the scheduler's target by the
    // end of today (local time): the due count.
    int dueToday(const LetterSetDescription &set) const;

    const MemoryMap &memory() const { return m_state.memory; }
    // True while every answer recorded has been written.
    bool isKept() const { return m_pending.isEmpty(); }
    ProgressReport report(const LetterSetDescription &set, const QStringList &glyphs = {}) const;

private:
    struct State
    {
        MemoryMap memory;
        QMap<QDate, DayCount> days;
    };
    enum class ReadResult { Missing, Read, Unreadable, Newer };
    ReadResult readFile(State &state) const;
    // Under the lock: moves the unreadable file aside and tells the learner; false if it could not be moved.
    bool moveAside(ReadResult why);
    // An unreadable file that cannot be moved aside: it stays as it is and nothing is written over it.
    void keepUnreadable();
    bool writeFile(const State &state) const;
    bool save();
    void tell(bool &told, const QString &message);
    static void apply(State &state, const Answer &answer);

    QString m_folder;
    const LearnClock &m_clock;
    NoticeSink m_notice;
    AnswerLog m_log;
    State m_state;
    QList<Answer> m_pending;
    bool m_blocked = false; // an unreadable file could not be moved aside: it is never written over
    bool m_resetPending = false;
    bool m_toldUnreadable = false;
    bool m_toldNotKept = false;
};
