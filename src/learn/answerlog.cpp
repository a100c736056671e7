// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answerlog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>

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
    QList<LoggedAnswer> answers;
    const QFileInfo info(filePath());
    if (!info.exists() || !info.isFile() || info.size() > readBytes)
        return answers;
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return answers;
    const QByteArray text = file.read(readBytes);
    for (const QByteArray &each : text.split('\n')) {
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
    QString cause;
    const auto failed = [&](const QString &why) {
        if (!m_told) {
            m_told = true;
            if (m_notice)
                m_notice(tr("Cevaplar %1 dosyasına yazılamıyor: %2. Alıştırma sürüyor; cevaplar bir sonraki "
                            "cevapla yeniden yazılmaya çalışılacak.")
                             .arg(QDir::toNativeSeparators(filePath()), why));
        }
        return false;
    };
    if (!QDir().mkpath(m_folder))
        return failed(tr("klasör oluşturulamıyor"));
    QLockFile lock(filePath() + u".lock"_s);
    lock.setStaleLockTime(staleLock);
    if (!lock.tryLock(lockWait))
        return lock.error() == QLockFile::LockFailedError ? false : failed(tr("kilit dosyası yazılamıyor"));
    const QFileInfo info(filePath());
    if (info.exists() && !info.isFile())
        return failed(tr("bu ad bir dosyanın değil"));
    QFile file(filePath());
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return failed(file.errorString());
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
        const QString why = file.errorString();
        file.resize(before); // what was cut short goes; if it cannot, the reader skips it
        return failed(why);
    }
    file.close();
    m_pending.clear();
    m_told = false; // a later fault is told again
    if (before + text.size() > compactBytes)
        compact();
    return true;
}

bool AnswerLog::compact()
{
    const QList<LoggedAnswer> answers = readFile();
    QByteArray text;
    for (const LoggedAnswer &each : answers)
        text += line(each);
    QSaveFile file(filePath());
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush() && file.commit();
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
