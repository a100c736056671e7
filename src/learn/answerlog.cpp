// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answerlog.h"

#include "filewrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

#include <chrono>
#include <cmath>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// As the progress file's: a write takes milliseconds, a lock older than the stale time is a killed writer's.
constexpr auto lockWait = 1s;
constexpr auto staleLock = 3s;
// Times outside these years are no answer's.
constexpr double earliestMs = 946684800000.0; // 2000-01-01
constexpr double latestMs = 7258118400000.0; // 2200-01-01

QString tr(const char *text)
{
    return QCoreApplication::translate("AnswerLog", text);
}

QString busy()
{
    return u"busy"_s;
}

} // namespace

AnswerLog::AnswerLog(QString folder, NoticeSink notice, QString fileName)
    : m_folder(std::move(folder))
    , m_notice(std::move(notice))
    , m_fileName(std::move(fileName))
{ }

QString AnswerLog::filePath() const
{
    return QDir(m_folder).filePath(m_fileName);
}

QByteArray AnswerLog::line(const LoggedAnswer &answer)
{
    const QJsonObject object { { u"at"_s, double(answer.at.toMSecsSinceEpoch()) }, { u"letter"_s, answer.letter },
        { u"form"_s, answer.form }, { u"others"_s, QJsonArray::fromStringList(answer.others) },
        { u"right"_s, answer.right }, { u"answerMs"_s, double(answer.answerMs) } };
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<LoggedAnswer> AnswerLog::parse(const QByteArray &line)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject o = document.object();
    const double at = o.value(u"at").toDouble(-1);
    const double answerMs = o.value(u"answerMs").toDouble(-1);
    if (!(at >= earliestMs && at <= latestMs) || !(answerMs >= 0 && answerMs <= 24 * 3600 * 1000.0)
        || !o.value(u"letter").isString() || !o.value(u"form").isString() || !o.value(u"right").isBool()
        || !o.value(u"others").isArray())
        return std::nullopt;
    LoggedAnswer answer;
    answer.at = QDateTime::fromMSecsSinceEpoch(qint64(at));
    answer.letter = o.value(u"letter").toString();
    answer.form = o.value(u"form").toString();
    answer.right = o.value(u"right").toBool();
    answer.answerMs = qint64(answerMs);
    for (const QJsonValue &other : o.value(u"others").toArray()) {
        if (!other.isString())
            return std::nullopt;
        answer.others.append(other.toString());
    }
    return answer;
}

QList<LoggedAnswer> AnswerLog::readFile() const
{
    // Only a regular file of a bounded size, opened without blocking (a FIFO put in its place).
    QList<LoggedAnswer> answers;
    const FileRead read = readWholeFile(filePath(), readBytes);
    if (read.outcome != FileRead::Read)
        return answers;
    for (const QByteArray &each : read.bytes.split('\n')) {
        if (const std::optional<LoggedAnswer> answer = parse(each))
            answers.append(*answer);
    }
    if (answers.size() > kept)
        answers.remove(0, answers.size() - kept);
    return answers;
}

QList<LoggedAnswer> AnswerLog::read() const
{
    QList<LoggedAnswer> answers = readFile() + m_pending;
    if (answers.size() > kept)
        answers.remove(0, answers.size() - kept);
    return answers;
}

bool AnswerLog::append(const LoggedAnswer &answer)
{
    m_pending.append(answer);
    if (m_pending.size() > kept) // the log keeps no more than that, in memory either
        m_pending.remove(0, m_pending.size() - kept);
    return writePending();
}

bool AnswerLog::writePending()
{
    // The learner is told after the lock is released, so that no notice holds another copy's answers up.
    const QString cause = tryWrite();
    if (cause.isEmpty()) {
        m_told = false; // a later fault is told again
        return true;
    }
    if (cause == busy())
        return false;
    if (!m_told && m_notice) {
        m_told = true;
        m_notice(tr("Cevaplar %1 dosyasına yazılamıyor (%2). Alıştırma sürüyor; cevaplar bir sonraki cevapla "
                    "yeniden yazılmaya çalışılacak.")
                     .arg(QDir::toNativeSeparators(filePath()), cause));
    }
    return false;
}

QString AnswerLog::tryWrite()
{
    if (!QDir().mkpath(m_folder))
        return whyNotWritable(filePath());
    QLockFile lock(filePath() + u".lock"_s);
    lock.setStaleLockTime(staleLock);
    if (!lock.tryLock(lockWait)) {
        if (lock.error() == QLockFile::LockFailedError)
            return busy(); // another copy writing: the answers wait for the next append, unsaid
        return whyNotWritable(filePath());
    }
    const QFileInfo info(filePath());
    if (info.exists() && !info.isFile())
        return info.isDir() ? whyNotWritable(filePath()) : tr("bir dosya değil: %1").arg(filePath());
    QFile file(filePath());
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return whyNotWritable(filePath());
    const qint64 before = file.size();
    QByteArray text;
    if (before > 0) { // a line cut short by a kill or a full disk: the next one starts on a line of its own
        file.seek(before - 1);
        if (file.read(1) != "\n")
            text += '\n';
    }
    for (const LoggedAnswer &each : std::as_const(m_pending))
        text += line(each);
    if (file.write(text) != text.size() || !file.flush()) {
        file.resize(before); // what was cut short goes; if it cannot, the reader skips it
        file.close();
        return whyNotWritable(filePath());
    }
    file.close();
    m_pending.clear();
    if (before + text.size() > compactBytes)
        compact();
    return {};
}

bool AnswerLog::compact()
{
    const QList<LoggedAnswer> answers = readFile();
    QByteArray text;
    for (const LoggedAnswer &each : answers)
        text += line(each);
    return bool(writeWholeFile(filePath(), text));
}

bool AnswerLog::clear()
{
    m_pending.clear();
    QLockFile lock(filePath() + u".lock"_s);
    lock.setStaleLockTime(staleLock);
    lock.tryLock(lockWait);
    return !QFileInfo::exists(filePath()) || QFile::remove(filePath());
}

QList<Answer> AnswerLog::modelAnswers(const QList<LoggedAnswer> &answers)
{
    QList<Answer> model;
    model.reserve(answers.size());
    for (const LoggedAnswer &each : answers)
        model.append({ { each.letter, each.form }, each.right, each.answerMs, each.at.toMSecsSinceEpoch() });
    return model;
}
