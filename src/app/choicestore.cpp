// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "choicestore.h"

#include "runtime/notice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <utility>

namespace {
// These keys are the file's format: under a renamed key, a choice already kept would read as
// absent and fall back to the default.
const QString letterSetKey = QStringLiteral("drill/alphabet");
const QString formsKey = QStringLiteral("drill/forms");
const QString learningKey = QStringLiteral("drill/learning");
const QString wordsKey = QStringLiteral("drill/words"); // written only while a word drill is chosen
} // namespace

QString ChoiceStore::userFile()
{
    // The temporary settings object only works out the path; nothing is set on it, so nothing is
    // written.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("elifba"), QStringLiteral("elifba"))
        .fileName();
}

ChoiceStore::ChoiceStore(QString file)
    : m_file(std::move(file))
{ }

// All or nothing: one value that isn't understood gives back the whole default choice, not a mix,
// and sets m_leaveAlone, which makes save() refuse. A missing file sets no flag, so save() may
// create it.
DrillChoice ChoiceStore::load()
{
    DrillChoice choice;
    if (m_file.isEmpty() || !QFileInfo::exists(m_file))
        return choice;
    const QSettings settings(m_file, QSettings::IniFormat);
    const QFileInfo info(m_file);
    if (settings.status() != QSettings::NoError || !info.isFile() || !info.isReadable()) {
        m_leaveAlone = true;
        return choice;
    }
    const QString setId = settings.value(letterSetKey).toString();
    const QString formsId = settings.value(formsKey).toString();
    // An absent or empty id keeps the default; only an id that is there but unknown comes back
    // null.
    const LetterSet *letterSet = setId.isEmpty() ? choice.letterSet : findLetterSet(setId);
    const std::optional<FormChoice> forms = formsId.isEmpty() ? choice.forms : findFormChoice(formsId);
    if (!letterSet || !forms) {
        // Written by something else, or by a later version: not ours to overwrite.
        m_leaveAlone = true;
        return choice;
    }
    const QVariant learning = settings.value(learningKey, false);
    // Compared as text because toBool() would take nearly any other word, "maybe" say, as true. A
    // missing key gives false, whose text passes.
    if (learning.toString() != u"true" && learning.toString() != u"false") {
        m_leaveAlone = true;
        return choice;
    }
    const QString wordsId = settings.value(wordsKey).toString();
    const std::optional<WordDrill> words = findWordDrill(wordsId);
    if (!wordsId.isEmpty() && !words) {
        m_leaveAlone = true;
        return choice;
    }
    return { letterSet, *forms, learning.toBool(), words };
}

bool ChoiceStore::save(const DrillChoice &choice)
{
    // Success, so that keep() shows no notice when there is no file to write.
    if (m_file.isEmpty())
        return true;
    if (m_leaveAlone)
        return false;
    QSettings settings(m_file, QSettings::IniFormat);
    settings.setValue(letterSetKey, choice.letterSet->id.toString());
    settings.setValue(formsKey, formChoiceName(choice.forms).id.toString());
    settings.setValue(learningKey, choice.learning);
    if (choice.words)
        settings.setValue(wordsKey, wordDrillName(*choice.words).id.toString());
    else
        settings.remove(wordsKey);
    // Writes now, so that the status below tells of a failed write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void ChoiceStore::keep(QWidget *window, const DrillChoice &choice)
{
    // The flag is touched only when save() fails: the first failure finds it false and goes on to
    // the notice, later ones find it true and return.
    if (save(choice) || std::exchange(m_toldNotKept, true))
        return;
    runtime::showNotice(window,
        QCoreApplication::translate("Form1", "Seçiminiz bu çalışma boyunca geçerli, ancak kaydedilemedi:\n%1")
            .arg(QDir::toNativeSeparators(m_file)));
}
