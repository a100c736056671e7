// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "choicemenu.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

namespace {

// Builds the menu from tables of choices and reports a pick through callbacks. Each entry that
// alters the drill copies the choice as it stood when the menu was built, changes its own part and
// hands the result to chosen; the menu itself keeps no state beyond its ticks. It is therefore
// built afresh for each showing, and the caller shows it.
QString tr(const char *text)
{
    return QCoreApplication::translate("Form1", text);
}

// One exclusive group of checkable entries under a section title.
template <class Entries, class Title, class IsCurrent, class Choose>
QActionGroup *addSection(
    QMenu *menu, const QString &section, const Entries &entries, Title title, IsCurrent isCurrent, Choose choose)
{
    menu->addSection(section);
    auto *group = new QActionGroup(menu);
    group->setExclusive(true);
    for (const auto &entry : entries) {
        QAction *action = menu->addAction(title(entry));
        action->setCheckable(true);
        action->setChecked(isCurrent(entry));
        group->addAction(action);
        // The captured reference reaches the element inside entries, not the loop's variable, so
        // the table must outlive the menu.
        QObject::connect(action, &QAction::triggered, menu, [choose, &entry] { choose(entry); });
    }
    return group;
}

} // namespace

QMenu *buildChoiceMenu(QWidget *window, const DrillChoice &current, std::function<void(DrillChoice)> chosen,
    std::function<void()> showProgress, std::function<void()> showVoices, int dueToday, const QString &wordDrillProblem)
{
    auto *menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("ChoiceMenu"));
    // Closing the menu deletes it together with its actions and groups, so a pointer to it must
    // not be used after that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A copy, because the callbacks run after this function has returned, when the caller's object
    // may be gone.
    const DrillChoice now = current;
    addSection(
        menu, tr("Harf takımı"), letterSets(), [](const LetterSet &set) { return tr(set.title.toUtf8().constData()); },
        [now](const LetterSet &set) { return !now.words && &set == now.letterSet; },
        [now, chosen](const LetterSet &set) {
            DrillChoice next = now;
            // The choice points into the table, and the tick is found by comparing addresses, so
            // an equal set stored elsewhere would not be ticked.
            next.letterSet = &set;
            // A word drill takes precedence over the letters: while one is set, no letter set or
            // form is ticked.
            next.words.reset();
            chosen(next);
        });
    addSection(
        menu, tr("Biçim"), formChoices, [](const FormChoiceName &name) { return tr(name.title); },
        [now](const FormChoiceName &name) { return !now.words && name.choice == now.forms; },
        [now, chosen](const FormChoiceName &name) {
            DrillChoice next = now;
            next.forms = name.choice;
            next.words.reset();
            chosen(next);
        });
    menu->addSection(tr("Öğrenme"));
    QAction *learning
        = menu->addAction(dueToday >= 0 ? tr("Öğrenme (bugün %1 harf tekrarlanacak)").arg(dueToday) : tr("Öğrenme"));
    learning->setObjectName(QStringLiteral("LearningEntry"));
    learning->setCheckable(true);
    learning->setChecked(now.learning);
    // The signal passes the state after the click, so it is the new setting. The word drill,
    // letter set and form stay as they were.
    QObject::connect(learning, &QAction::triggered, menu, [now, chosen](bool on) {
        DrillChoice next = now;
        next.learning = on;
        chosen(next);
    });
    QAction *progress = menu->addAction(tr("İlerleme…"));
    progress->setObjectName(QStringLiteral("ProgressEntry"));
    QObject::connect(progress, &QAction::triggered, menu, [showProgress] {
        if (showProgress)
            showProgress();
    });
    // Without a callback the whole section is left out, whereas the progress entry above stays and
    // does nothing.
    if (showVoices) {
        menu->addSection(tr("Sesler"));
        QAction *voices = menu->addAction(tr("Sesler…"));
        voices->setObjectName(QStringLiteral("VoicesEntry"));
        QObject::connect(voices, &QAction::triggered, menu, [showVoices] { showVoices(); });
    }
    QActionGroup *words = addSection(
        menu, tr("Kelimeler"), wordDrills, [](const WordDrillName &name) { return tr(name.title); },
        [now](const WordDrillName &name) { return now.words == name.drill; },
        [now, chosen](const WordDrillName &name) {
            DrillChoice next = now;
            // The letter set and form are carried along unchanged.
            next.words = name.drill;
            chosen(next);
        });
    for (QAction *entry : words->actions()) {
        entry->setObjectName(QStringLiteral("WordEntry") + entry->text());
        if (!wordDrillProblem.isEmpty()) {
            entry->setEnabled(false);
            entry->setToolTip(wordDrillProblem);
            // A menu shows no tooltips on its entries unless told to, so the reason for the
            // greying would stay hidden.
            menu->setToolTipsVisible(true);
        }
    }
    return menu;
}
