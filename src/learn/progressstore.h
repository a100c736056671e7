// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "answerlog.h"
#include "filewrite.h"
#include "learnclock.h"
#include "learnermodel.h"
#include "letterset.h"
#include "progressreport.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// One learner's progress in learning mode, kept in a small JSON file in the data folder.
//
// The file holds the model's state per letter and form and the right and wrong answers per day, with
// a format number. Every answer is written at once: under a lock file the file is read again, the
// answers not yet written are replayed onto what it holds (another copy of the program may have
// written since) and the result is written whole (writeWholeFile), replacing the file only once all of
// it is on the disk. So a kill at any moment loses at most the answer being written, a full disk loses
// nothing, and two copies of the program never lose each other's answers. The state stays small (its
// size grows with the letters, not the answers), so reading it again for each answer is cheap; an
// append-only log would need compacting.
//
// Only a regular file of at most maxFileBytes is read. One that cannot be used (not JSON, cut short,
// of a newer format, no regular file, too large) is moved aside under a name that says so, never
// deleted; the learner is told once and learning starts afresh. One that cannot be read for its
// permissions, or moved aside, is left as it is and never written over. An entry with a bad field is
// left out and the rest kept, after a copy of the file as it was has been put aside. Keys the store does
// not know are kept as they are. Where the file cannot be written, the learner is told once why and
// where; answers are kept in memory and written once it can be again. So is a learner whose answers wait
// across two writes for another copy that holds the lock. Every notice comes after the lock is released,
// so another copy of the program never waits on a notice that nobody has read yet.
class ProgressStore
{
public:
    static constexpr int format = 1;
    // Far above any real file (about 170 KB for all 35 letters in four forms and a year of days), and
    // small enough to read at once on the drill's thread.
    static constexpr qint64 maxFileBytes = 4 * 1024 * 1024;
    // The last time asked that a file may hold: the end of the year 9999, as far as a date goes.
    static constexpr qint64 latestLastAskedMs = 253402300799999;
    using NoticeSink = std::function<void(const QString &message)>;

    ProgressStore(QString folder, const LearnClock &clock, NoticeSink notice);
    // Finishes, if finish() has not been called: the notice sink must still work then.
    ~ProgressStore();
    ProgressStore(const ProgressStore &) = delete;
    ProgressStore &operator=(const ProgressStore &) = delete;

    // The user's data folder, where the program keeps progress.
    static QString defaultFolder();
    QString filePath() const;

    // Reads the file, if there is one, and clears away the temporary files of a write that was killed
    // (of the file and of the answer log beside it).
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
    // At the end of the run: writes what is not yet written, and if it cannot, tells the learner how
    // many answers are lost and why. False if some are.
    bool finish();

    const MemoryMap &memory() const { return m_state.memory; }
    // True while every answer recorded has been written.
    bool isKept() const { return m_pending.isEmpty(); }
    ProgressReport report(const LetterSetDescription &set, const QStringList &glyphs = {}) const;

private:
    struct State
    {
        MemoryMap memory;
        QMap<QDate, DayCount> days;
        // What the file holds beyond what the store knows, written back as it was.
        QJsonObject otherKeys;
        QHash<ItemKey, QJsonObject> otherItemKeys;
        QMap<QDate, QJsonObject> otherDayKeys;
    };
    struct Reading
    {
        enum Outcome { Missing, Read, Corrupt, Newer, Unusable, Unreadable };
        Outcome outcome = Missing;
        QString cause; // for Unusable and Unreadable
        QStringList leftOut; // entries of a Read file not taken, each with why
        QByteArray bytes; // the file as it was, when leftOut has any
    };
    Reading readFile(State &state) const;
    // Under the lock: what to do with a file read so. False if the file must not be written over.
    bool handle(const Reading &read);
    static QString whyUnused(const Reading &read);
    bool moveAside(const Reading &read);
    bool keepCopy(const Reading &read);
    // An unreadable file that cannot be moved aside: it stays as it is and nothing is written over it.
    void keepUnreadable(const QString &cause);
    static void removeKilledWrites(const QString &path);
    FileWrite writeFile(const State &state) const;
    bool save();
    bool saveLocked();
    void tell(bool &told, const QString &message);
    void deliverNotices();
    static void apply(State &state, const Answer &answer);

    QString m_folder;
    const LearnClock &m_clock;
    NoticeSink m_notice;
    AnswerLog m_log;
    State m_state;
    QList<Answer> m_pending;
    QStringList m_notices; // said once the lock is released
    QString m_notKeptCause; // why the last write failed
    bool m_blocked = false; // an unreadable file could not be moved aside: it is never written over
    bool m_resetPending = false;
    bool m_finished = false;
    bool m_toldUnreadable = false;
    bool m_toldLeftOut = false;
    bool m_toldNotKept = false;
    bool m_toldLost = false;
};
