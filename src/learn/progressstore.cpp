// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "progressstore.h"

#include "scheduler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// How long an answer waits for another copy of the program to finish its write (a write takes
// milliseconds; an answer that waits longer is written with the next). A lock older than the stale time
// belongs to a copy that was killed while writing, maybe before it could write its process id into it.
constexpr auto lockWait = 1s;
constexpr auto staleLock = 3s;
constexpr qint64 weekMs = 7LL * 24 * 3600 * 1000;

QString tr(const char *text)
{
    return QCoreApplication::translate("ProgressStore", text);
}

bool isCount(const QJsonValue &value)
{
    return value.isDouble() && value.toDouble() >= 0 && value.toDouble() == std::floor(value.toDouble());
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
    if (!m_pending.isEmpty())
        save();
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
    if (m_notice)
        m_notice(message);
}

ProgressStore::ReadResult ProgressStore::readFile(State &state) const
{
    QFile file(filePath());
    if (!file.exists())
        return ReadResult::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult::Unreadable;
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return ReadResult::Unreadable;
    const QJsonObject root = document.object();
    if (!isCount(root.value(u"format")) || root.value(u"format").toInt() < 1)
        return ReadResult::Unreadable;
    if (root.value(u"format").toInt() > format)
        return ReadResult::Newer;
    if (!root.value(u"items").isArray() || !root.value(u"days").isArray())
        return ReadResult::Unreadable;

    State read;
    for (const QJsonValue &value : root.value(u"items").toArray()) {
        const QJsonObject item = value.toObject();
        if (!item.value(u"letter").isString() || !item.value(u"form").isString() || !isCount(item.value(u"asked"))
            || !isCount(item.value(u"right")) || !isCount(item.value(u"wrong")) || !item.value(u"halfLife").isDouble()
            || !item.value(u"lastAsked").isDouble() || !item.value(u"answerMs").isArray())
            return ReadResult::Unreadable;
        ItemMemory memory;
        memory.asked = item.value(u"asked").toInt();
        memory.right = item.value(u"right").toInt();
        memory.wrong = item.value(u"wrong").toInt();
        memory.halfLifeSeconds = item.value(u"halfLife").toDouble();
        memory.lastAskedMs = static_cast<qint64>(item.value(u"lastAsked").toDouble());
        for (const QJsonValue &ms : item.value(u"answerMs").toArray()) {
            if (!isCount(ms))
                return ReadResult::Unreadable;
            memory.recentAnswerMs.append(ms.toInt());
        }
        read.memory.insert({ item.value(u"letter").toString(), item.value(u"form").toString() }, memory);
    }
    for (const QJsonValue &value : root.value(u"days").toArray()) {
        const QJsonObject day = value.toObject();
        const QDate date = QDate::fromString(day.value(u"day").toString(), Qt::ISODate);
        if (!date.isValid() || !isCount(day.value(u"right")) || !isCount(day.value(u"wrong")))
            return ReadResult::Unreadable;
        read.days.insert(date, { date, day.value(u"right").toInt(), day.value(u"wrong").toInt() });
    }
    state = std::move(read);
    return ReadResult::Read;
}

bool ProgressStore::writeFile(const State &state) const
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
        items.append(QJsonObject { { u"letter"_s, key.letter }, { u"form"_s, key.form }, { u"asked"_s, memory.asked },
            { u"right"_s, memory.right }, { u"wrong"_s, memory.wrong }, { u"halfLife"_s, memory.halfLifeSeconds },
            { u"lastAsked"_s, double(memory.lastAskedMs) }, { u"answerMs"_s, answerMs } });
    }
    QJsonArray days;
    for (const DayCount &day : state.days)
        days.append(QJsonObject {
            { u"day"_s, day.day.toString(Qt::ISODate) }, { u"right"_s, day.right }, { u"wrong"_s, day.wrong } });
    const QJsonObject root { { u"format"_s, format }, { u"items"_s, items }, { u"days"_s, days } };

    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = QJsonDocument(root).toJson(QJsonDocument::Indented);
    if (file.write(text) != text.size())
        return false;
    return file.commit();
}

bool ProgressStore::moveAside(ReadResult why)
{
    const QString stamp = m_clock.now().toString(u"yyyyMMdd-HHmmss");
    const QString kind = why == ReadResult::Newer ? u"newer"_s : u"corrupt"_s;
    QString aside = filePath() + u'.' + kind + u'-' + stamp;
    for (int n = 2; QFile::exists(aside); ++n)
        aside = filePath() + u'.' + kind + u'-' + stamp + u'-' + QString::number(n);
    if (!QFile::rename(filePath(), aside)) {
        keepUnreadable();
        return false;
    }
    const QString name = QDir::toNativeSeparators(aside);
    tell(m_toldUnreadable,
        why == ReadResult::Newer
            ? tr("İlerleme dosyası Elifba'nın daha yeni bir sürümünden; bu sürüm onu okuyamıyor. "
                 "Dosya şu adla bir kenara kondu:\n%1\nÖğrenme baştan başlıyor.")
                  .arg(name)
            : tr("İlerleme dosyası okunamadı (bozuk ya da yarım). Dosya şu adla bir kenara kondu:\n%1\n"
                 "Öğrenme baştan başlıyor.")
                  .arg(name));
    return true;
}

void ProgressStore::keepUnreadable()
{
    m_blocked = true;
    tell(m_toldUnreadable,
        tr("İlerleme dosyası okunamıyor ve bir kenara da konamadı:\n%1\n"
           "Dosyaya dokunulmadı; öğrenme bu oturumda baştan başlıyor ve kaydedilmiyor.")
            .arg(QDir::toNativeSeparators(filePath())));
}

void ProgressStore::open()
{
    QLockFile lock(filePath() + u".lock");
    lock.setStaleLockTime(staleLock);
    const bool locked = lock.tryLock(lockWait);
    State state;
    const ReadResult result = readFile(state);
    if (result == ReadResult::Read) {
        m_state = std::move(state);
    } else if (result != ReadResult::Missing) {
        if (!locked)
            keepUnreadable();
        else
            moveAside(result);
    }
}

void ProgressStore::apply(State &state, const Answer &answer)
{
    learner::update(state.memory[answer.item], answer.right, answer.answerMs, answer.atMs);
    const QDate day = QDateTime::fromMSecsSinceEpoch(answer.atMs).date();
    DayCount &count = state.days[day];
    count.day = day;
    ++(answer.right ? count.right : count.wrong);
}

void ProgressStore::record(const Answer &answer, Write when)
{
    // At most one answer waits to be written: a kill loses no more than that one.
    if (when == Write::Later && !m_pending.isEmpty())
        save();
    apply(m_state, answer);
    m_pending.append(answer);
    if (when == Write::Now)
        save();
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

bool ProgressStore::save()
{
    const auto notKept = [this] {
        tell(m_toldNotKept,
            tr("İlerleme kaydedilemiyor: %1 klasörüne yazılamıyor. Alıştırma sürüyor; bu oturumda "
               "öğrenilenler program kapanınca kaybolacak.")
                .arg(QDir::toNativeSeparators(m_folder)));
        return false;
    };
    if (m_blocked)
        return notKept();
    if (!QDir().mkpath(m_folder))
        return notKept();
    QLockFile lock(filePath() + u".lock");
    lock.setStaleLockTime(staleLock);
    if (!lock.tryLock(lockWait)) {
        // Another copy holding the lock this long: the answers wait for the next write.
        return lock.error() == QLockFile::LockFailedError ? false : notKept();
    }
    State merged;
    const ReadResult result = readFile(merged);
    if (result == ReadResult::Unreadable || result == ReadResult::Newer) {
        if (!moveAside(result))
            return notKept();
        merged = {};
    }
    if (m_resetPending)
        merged = {};
    for (const Answer &answer : std::as_const(m_pending))
        apply(merged, answer);
    if (!writeFile(merged))
        return notKept();
    m_state = std::move(merged);
    m_pending.clear();
    m_resetPending = false;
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
