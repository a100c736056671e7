// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "progressstore.h"

#include "filewrite.h"
#include "scheduler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// How long an answer waits for another copy of the program to finish its write (a write takes
// milliseconds; an answer that waits longer is written with the next). A lock older than the stale time
// belongs to a copy that was killed while writing, maybe before it could write its process id into it.
constexpr auto lockWait = 1s;
constexpr auto staleLock = 3s;
constexpr qint64 weekMs = 7LL * 24 * 3600 * 1000;

// The context "ProgressStore" is the key translations are looked up under, so changing it loses
// them.
QString tr(const char *text)
{
    return QCoreApplication::translate("ProgressStore", text);
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A whole number of at least 0, clamped to an int's range where it is larger.
std::optional<int> readCount(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!(number >= 0) || number != std::floor(number))
        return std::nullopt;
    return int(std::min(number, double(std::numeric_limits<int>::max())));
}

const QStringList itemKeys { u"letter"_s, u"form"_s, u"asked"_s, u"right"_s, u"wrong"_s, u"halfLife"_s, u"lastAsked"_s,
    u"answerMs"_s };
const QStringList dayKeys { u"day"_s, u"right"_s, u"wrong"_s };
const QStringList rootKeys { u"format"_s, u"items"_s, u"days"_s };

QJsonObject withoutKeys(QJsonObject object, const QStringList &keys)
{
    for (const QString &key : keys)
        object.remove(key);
    return object;
}

// One entry of items, or why it cannot be taken.
std::optional<ItemMemory> readItem(const QJsonObject &item, QString *why)
{
    const auto bad = [why](const char *field) {
        *why = QString::fromLatin1(field);
        return std::nullopt;
    };
    ItemMemory memory;
    const auto asked = readCount(item.value(u"asked"));
    const auto right = readCount(item.value(u"right"));
    const auto wrong = readCount(item.value(u"wrong"));
    if (!asked)
        return bad("asked");
    if (!right)
        return bad("right");
    if (!wrong)
        return bad("wrong");
    memory.asked = *asked;
    memory.right = *right;
    memory.wrong = *wrong;
    const double halfLife = item.value(u"halfLife").toDouble(-1);
    if (!item.value(u"halfLife").isDouble() || !(halfLife >= 0))
        return bad("halfLife");
    memory.halfLifeSeconds = std::min(halfLife, learner::longestHalfLifeSeconds);
    const double lastAsked = item.value(u"lastAsked").toDouble(-1);
    if (!item.value(u"lastAsked").isDouble() || !(lastAsked >= 0 && lastAsked <= ProgressStore::latestLastAskedMs))
        return bad("lastAsked");
    memory.lastAskedMs = qint64(lastAsked);
    if (!item.value(u"answerMs").isArray())
        return bad("answerMs");
    for (const QJsonValue &ms : item.value(u"answerMs").toArray()) {
        const auto answerMs = readCount(ms);
        if (!answerMs)
            return bad("answerMs");
        memory.recentAnswerMs.append(std::min(*answerMs, learner::longestAnswerMs));
    }
    while (memory.recentAnswerMs.size() > learner::recentAnswersKept)
        memory.recentAnswerMs.removeFirst();
    return memory;
}

} // namespace

ProgressStore::ProgressStore(QString folder, const LearnClock &clock, NoticeSink notice)
    : m_folder(std::move(folder))
    , m_clock(clock)
    , m_notice(std::move(notice))
    , m_log(m_folder, m_notice)
{ }

ProgressStore::~ProgressStore()
{
    if (!m_finished)
        finish();
}

QString ProgressStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString ProgressStore::filePath() const
{
    return QDir(m_folder).filePath(QStringLiteral("progress.json"));
}

void ProgressStore::tell(bool &told, const QString &message)
{
    if (told)
        return;
    told = true;
    m_notices.append(message);
}

void ProgressStore::deliverNotices()
{
    const QStringList notices = std::exchange(m_notices, {});
    if (m_notice) {
        for (const QString &message : notices)
            m_notice(message);
    }
}

ProgressStore::Reading ProgressStore::readFile(State &state) const
{
    const FileRead file = readWholeFile(filePath(), maxFileBytes);
    switch (file.outcome) {
    case FileRead::Missing:
        return {};
    case FileRead::NotAFile:
    case FileRead::TooLarge:
        return { Reading::Unusable, file.cause, {}, {} };
    case FileRead::Failed:
        return { Reading::Unreadable, file.cause, {}, {} };
    case FileRead::Read:
        break;
    }
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(file.bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return { Reading::Corrupt, {}, {}, {} };
    const QJsonObject root = document.object();
    const auto fileFormat = readCount(root.value(u"format"));
    if (!fileFormat || *fileFormat < 1)
        return { Reading::Corrupt, {}, {}, {} };
    if (*fileFormat > format)
        return { Reading::Newer, {}, {}, {} };
    if (!root.value(u"items").isArray() || !root.value(u"days").isArray())
        return { Reading::Corrupt, {}, {}, {} };

    State read;
    Reading result { Reading::Read, {}, {}, {} };
    read.otherKeys = withoutKeys(root, rootKeys);
    for (const QJsonValue &value : root.value(u"items").toArray()) {
        const QJsonObject item = value.toObject();
        const QString letter = item.value(u"letter").toString();
        const QString form = item.value(u"form").toString();
        const QString name = u"%1 (%2)"_s.arg(letter.isEmpty() ? u"?"_s : letter, form.isEmpty() ? u"?"_s : form);
        QString why;
        std::optional<ItemMemory> memory;
        if (!value.isObject() || letter.isEmpty() || form.isEmpty())
            why = u"letter/form"_s;
        else
            memory = readItem(item, &why);
        if (!memory) {
            result.leftOut.append(tr("%1: %2 okunamadı").arg(name, why));
            continue;
        }
        const ItemKey key { letter, form };
        // Of two entries for one letter and form, the one answered last is taken, its own history whole:
        // adding them up would count twice what may be one history copied.
        const auto earlier = read.memory.constFind(key);
        if (earlier != read.memory.cend()) {
            result.leftOut.append(tr("%1: iki kez yazılmış, son sorulanı alındı").arg(name));
            if (earlier->lastAskedMs > memory->lastAskedMs)
                continue;
        }
        read.memory.insert(key, *memory);
        read.otherItemKeys.insert(key, withoutKeys(item, itemKeys));
    }
    for (const QJsonValue &value : root.value(u"days").toArray()) {
        const QJsonObject day = value.toObject();
        const QDate date = QDate::fromString(day.value(u"day").toString(), Qt::ISODate);
        const auto right = readCount(day.value(u"right"));
        const auto wrong = readCount(day.value(u"wrong"));
        if (!date.isValid() || !right || !wrong) {
            result.leftOut.append(tr("%1 günü okunamadı").arg(day.value(u"day").toString(u"?"_s)));
            continue;
        }
        // Of two entries for one day, the one with more answers: the other is most likely a copy of
        // it from earlier in that day.
        const auto earlier = read.days.constFind(date);
        if (earlier != read.days.cend()) {
            result.leftOut.append(tr("%1 günü iki kez yazılmış, çok cevaplısı alındı").arg(date.toString(Qt::ISODate)));
            if (qint64(earlier->right) + earlier->wrong >= qint64(*right) + *wrong)
                continue;
        }
        read.days.insert(date, { date, *right, *wrong });
        read.otherDayKeys.insert(date, withoutKeys(day, dayKeys));
    }
    if (!result.leftOut.isEmpty())
        result.bytes = file.bytes;
    state = std::move(read);
    return result;
}

FileWrite ProgressStore::writeFile(const State &state) const
{
    QList<ItemKey> keys = state.memory.keys();
    std::sort(keys.begin(), keys.end(), [](const ItemKey &a, const ItemKey &b) {
        return a.letter != b.letter ? a.letter < b.letter : a.form < b.form;
    });
    QJsonArray items;
    for (const ItemKey &key : std::as_const(keys)) {
        const ItemMemory &memory = state.memory[key];
        QJsonArray answerMs;
        for (int ms : memory.recentAnswerMs)
            answerMs.append(ms);
        QJsonObject item = state.otherItemKeys.value(key);
        item.insert(u"letter"_s, key.letter);
        item.insert(u"form"_s, key.form);
        item.insert(u"asked"_s, memory.asked);
        item.insert(u"right"_s, memory.right);
        item.insert(u"wrong"_s, memory.wrong);
        item.insert(u"halfLife"_s, memory.halfLifeSeconds);
        // In the range the read takes, whatever the clock said (a machine's clock before 1970).
        item.insert(u"lastAsked"_s, double(std::clamp<qint64>(memory.lastAskedMs, 0, latestLastAskedMs)));
        item.insert(u"answerMs"_s, answerMs);
        items.append(item);
    }
    QJsonArray days;
    for (const DayCount &day : state.days) {
        QJsonObject entry = state.otherDayKeys.value(day.day);
        entry.insert(u"day"_s, day.day.toString(Qt::ISODate));
        entry.insert(u"right"_s, day.right);
        entry.insert(u"wrong"_s, day.wrong);
        days.append(entry);
    }
    QJsonObject root = state.otherKeys;
    root.insert(u"format"_s, format);
    root.insert(u"items"_s, items);
    root.insert(u"days"_s, days);
    return writeWholeFile(filePath(), QJsonDocument(root).toJson(QJsonDocument::Indented));
}

bool ProgressStore::handle(const Reading &read)
{
    switch (read.outcome) {
    case Reading::Missing:
        return true;
    case Reading::Read:
        return read.leftOut.isEmpty() || keepCopy(read);
    case Reading::Corrupt:
    case Reading::Newer:
    case Reading::Unusable:
        return moveAside(read);
    case Reading::Unreadable:
        // Not corrupt: a file that this user may not read is someone's; it is left as it is.
        keepUnreadable(read.cause);
        return false;
    }
    return false;
}

namespace {

QString asideName(const QString &path, const QString &kind, const QDateTime &now)
{
    const QString stamp = path + u'.' + kind + u'-' + now.toString(u"yyyyMMdd-HHmmss");
    QString aside = stamp;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = stamp + u'-' + QString::number(n);
    return aside;
}

} // namespace

QString ProgressStore::whyUnused(const Reading &read)
{
    switch (read.outcome) {
    case Reading::Newer:
        return tr("Elifba'nın daha yeni bir sürümünden; bu sürüm onu okuyamıyor");
    case Reading::Unusable:
    case Reading::Unreadable:
        return read.cause;
    case Reading::Read:
        return tr("bazı kayıtları okunamadı");
    case Reading::Missing:
    case Reading::Corrupt:
        break;
    }
    return tr("bozuk ya da yarım");
}

bool ProgressStore::moveAside(const Reading &read)
{
    const QString kind = read.outcome == Reading::Newer ? u"newer"_s
        : read.outcome == Reading::Unusable             ? u"unusable"_s
                                                        : u"corrupt"_s;
    const QString aside = asideName(filePath(), kind, m_clock.now());
    const QString why = whyUnused(read);
    // A rename moves whatever is there, a FIFO or a link too, without opening it; QDir's, unlike QFile's,
    // never falls back to copying, which would read a file of any size.
    if (!QDir().rename(filePath(), aside)) {
        keepUnreadable(tr("%1; bir kenara konamadı, %2").arg(why, whyNotWritable(aside)));
        return false;
    }
    tell(m_toldUnreadable,
        tr("İlerleme dosyası kullanılamadı (%1). Dosya şu adla bir kenara kondu:\n%2\nÖğrenme baştan başlıyor.")
            .arg(why, shown(aside)));
    return true;
}

bool ProgressStore::keepCopy(const Reading &read)
{
    // One copy of each such file: the next write leaves the bad entries out, and until then every
    // read finds them again.
    const QDir folder(m_folder);
    for (const QFileInfo &copy : folder.entryInfoList({ u"progress.json.corrupt-*"_s }, QDir::Files)) {
        if (copy.size() == read.bytes.size()) {
            const FileRead earlier = readWholeFile(copy.filePath(), maxFileBytes);
            if (earlier.outcome == FileRead::Read && earlier.bytes == read.bytes)
                return true;
        }
    }
    const QString aside = asideName(filePath(), u"corrupt"_s, m_clock.now());
    const FileWrite copied = writeWholeFile(aside, read.bytes);
    if (!copied) {
        keepUnreadable(tr("%1; bir kopyası konamadı, %2").arg(whyUnused(read), copied.cause));
        return false;
    }
    tell(m_toldLeftOut,
        tr("İlerleme dosyasının bazı kayıtları okunamadı ve dışarıda bırakıldı:\n%1\nÖbür harfler yerinde. "
           "Dosyanın bir kopyası şu adla bir kenara kondu:\n%2")
            .arg(read.leftOut.join(u'\n'), shown(aside)));
    return true;
}

void ProgressStore::keepUnreadable(const QString &cause)
{
    m_blocked = true;
    m_notKeptCause = cause;
    tell(m_toldUnreadable,
        tr("İlerleme dosyası kullanılamıyor (%1). Dosyaya dokunulmadı:\n%2\n"
           "Bu oturumda öğrenilenler kaydedilmiyor.")
            .arg(cause, shown(filePath())));
}

void ProgressStore::removeKilledWrites(const QString &path)
{
    // QSaveFile's temporary files are named after the file and six letters or digits: those that are
    // there while this copy holds the file's lock belong to a write that was killed.
    const QFileInfo file(path);
    const QRegularExpression temporary(u"^%1\\.[A-Za-z0-9]{6}$"_s.arg(QRegularExpression::escape(file.fileName())));
    QDir folder = file.absoluteDir();
    for (const QString &name : folder.entryList({ file.fileName() + u".??????"_s }, QDir::Files)) {
        if (temporary.match(name).hasMatch())
            folder.remove(name);
    }
}

void ProgressStore::open()
{
    {
        QLockFile lock(filePath() + u".lock");
        lock.setStaleLockTime(staleLock);
        const bool locked = lock.tryLock(lockWait);
        if (locked) {
            removeKilledWrites(filePath());
            // The answer log's too, when it rewrote itself, under its own lock, which a writing copy holds.
            QLockFile logLock(m_log.filePath() + u".lock");
            logLock.setStaleLockTime(staleLock);
            if (logLock.tryLock(0))
                removeKilledWrites(m_log.filePath());
        }
        State state;
        const Reading read = readFile(state);
        if (read.outcome == Reading::Read)
            m_state = std::move(state);
        // Without the lock, what needs handling waits for the next write, which takes it; unless the lock
        // cannot be made at all, when the file cannot be moved aside either.
        if (locked)
            handle(read);
        else if (lock.error() != QLockFile::LockFailedError && read.outcome != Reading::Missing
            && (read.outcome != Reading::Read || !read.leftOut.isEmpty()))
            keepUnreadable(tr("%1; bir kenara konamadı, %2").arg(whyUnused(read), whyNotWritable(filePath())));
    }
    deliverNotices();
}

void ProgressStore::apply(State &state, const Answer &answer)
{
    learner::update(state.memory[answer.item], answer.right, answer.answerMs, answer.atMs);
    const QDate day = QDateTime::fromMSecsSinceEpoch(answer.atMs).date();
    DayCount &count = state.days[day];
    count.day = day;
    learner::countOne(answer.right ? count.right : count.wrong);
}

void ProgressStore::record(const Answer &answer, Write when)
{
    // At most one answer waits to be written: a kill loses no more than that one.
    if (when == Write::Later && !m_pending.isEmpty())
        saveLocked();
    apply(m_state, answer);
    m_pending.append(answer);
    if (when == Write::Now)
        saveLocked();
    deliverNotices();
}

void ProgressStore::writePending()
{
    if (!m_pending.isEmpty())
        save();
}

void ProgressStore::reset()
{
    m_state = {};
    m_pending.clear();
    m_log.clear();
    if (!QFileInfo::exists(filePath()))
        return; // nothing kept, nothing to forget: a reset from the classic drill writes no file
    m_resetPending = true;
    save();
}

bool ProgressStore::finish()
{
    m_finished = true;
    if (!m_pending.isEmpty() || m_resetPending)
        saveLocked();
    if (!m_pending.isEmpty()) {
        tell(m_toldLost,
            QCoreApplication::translate("ProgressStore",
                "Bu oturumun son %n cevabı kaydedilemedi (%1) ve program kapanınca kayboluyor.", nullptr,
                int(m_pending.size()))
                .arg(m_notKeptCause));
    }
    deliverNotices();
    return m_pending.isEmpty();
}

bool ProgressStore::save()
{
    const bool saved = saveLocked();
    deliverNotices();
    return saved;
}

bool ProgressStore::saveLocked()
{
    // At the end of the run, finish() tells what is lost, with this cause.
    const auto notKept = [this](const QString &cause, bool toldNow = true) {
        m_notKeptCause = cause;
        if (toldNow && !m_finished) {
            tell(m_toldNotKept,
                tr("İlerleme kaydedilemiyor (%1). Alıştırma sürüyor; cevaplar bellekte tutuluyor ve "
                   "bir sonraki cevapta yeniden kaydedilmeye çalışılacak.")
                    .arg(cause));
        }
        return false;
    };
    if (m_blocked)
        return false; // told when the file was found
    if (!QDir().mkpath(m_folder))
        return notKept(whyNotWritable(filePath()));
    QLockFile lock(filePath() + u".lock");
    lock.setStaleLockTime(staleLock);
    if (!lock.tryLock(lockWait)) {
        if (lock.error() != QLockFile::LockFailedError)
            return notKept(whyNotWritable(filePath()));
        // Another copy holding the lock this long: the answers wait for the next write. Once an earlier
        // write has waited in vain too, the learner is told, during the run rather than only at its end.
        return notKept(tr("Elifba'nın başka bir kopyası dosyayı kilitli tutuyor: %1").arg(shown(filePath())),
            m_pending.size() > 1);
    }
    State merged;
    const Reading read = readFile(merged);
    if (!handle(read))
        return false;
    if (read.outcome != Reading::Read || m_resetPending)
        merged = {};
    for (const Answer &answer : std::as_const(m_pending))
        apply(merged, answer);
    const FileWrite written = writeFile(merged);
    if (!written)
        return notKept(written.cause);
    m_state = std::move(merged);
    m_pending.clear();
    m_resetPending = false;
    m_toldNotKept = false; // a later fault is told again
    return true;
}

ProgressReport ProgressStore::report(const LetterSetDescription &set, const QStringList &glyphs) const
{
    const qint64 now = m_clock.now().toMSecsSinceEpoch();
    ProgressReport report;
    for (qsizetype i = 0; i < set.names.size(); ++i) {
        const QString &letter = set.names[i];
        QStringList forms = set.forms;
        QStringList others;
        for (auto it = m_state.memory.cbegin(); it != m_state.memory.cend(); ++it) {
            if (it.key().letter == letter && !forms.contains(it.key().form) && !others.contains(it.key().form))
                others.append(it.key().form);
        }
        others.sort();
        forms += others;
        for (const QString &form : std::as_const(forms)) {
            LetterProgress row;
            row.letter = letter;
            row.glyph = glyphs.value(i);
            row.form = form;
            const auto found = m_state.memory.constFind({ letter, form });
            if (found != m_state.memory.cend()) {
                row.asked = found->asked;
                row.right = found->right;
                row.wrong = found->wrong;
                row.medianAnswerMs = learner::medianAnswerMs(*found);
                if (found->lastAskedMs >= 0)
                    row.lastAsked = QDateTime::fromMSecsSinceEpoch(found->lastAskedMs);
                row.strength = learner::strength(*found, now);
                row.recallInWeek = learner::recall(*found, now + weekMs);
                const qint64 due = learner::recallFallsToAt(*found, LearnScheduler::targetRecall);
                if (due >= 0)
                    row.dueAt = QDateTime::fromMSecsSinceEpoch(due);
            }
            report.letters.append(row);
        }
    }
    for (const DayCount &day : m_state.days)
        report.days.append(day);
    report.dueToday = dueToday(set);
    report.answers = m_log.read();
    return report;
}

int ProgressStore::dueToday(const LetterSetDescription &set) const
{
    const QDateTime now = m_clock.now();
    const qint64 endOfToday = QDateTime(now.date().addDays(1), QTime(0, 0)).toMSecsSinceEpoch() - 1;
    MemoryMap ofTheSet;
    for (auto it = m_state.memory.cbegin(); it != m_state.memory.cend(); ++it) {
        if (set.names.contains(it.key().letter) && set.forms.contains(it.key().form))
            ofTheSet.insert(it.key(), it.value());
    }
    return int(LearnScheduler::namesOf(LearnScheduler::dueBy(ofTheSet, endOfToday)).size());
}
