// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessiblenames.h"

#include <QAccessible>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>

#include <chrono>

using namespace std::chrono_literals;

// Polls the window's direct accessible children from a timer and saves a snapshot of their names
// when it differs from the previous one. The timer is the window's child and ends with it; path,
// last snapshot and turn count live in the timer's closure.
void exposeAccessibleNames(QWidget *window)
{
    const QString path = qEnvironmentVariable("ELIFBA_ACCESSIBLE_NAMES");
    if (path.isEmpty())
        return;
    auto *timer = new QTimer(window);
    timer->setInterval(20ms);
    QObject::connect(timer, &QTimer::timeout, window, [window, path, last = QString(), turn = 0]() mutable {
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
        if (!root)
            return;
        QString names;
        for (int i = 0; i < root->childCount(); ++i) {
            QAccessibleInterface *child = root->child(i);
            if (!child || !child->object() || child->object()->objectName().isEmpty())
                continue;
            names += child->object()->objectName() + u'\t' + child->text(QAccessible::Name) + u'\n';
        }
        // The first comparison is with a null string, which equals an empty one, so nothing is
        // written until a child with an object name appears.
        if (names == last)
            return;
        last = names;
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write((u"turn " + QString::number(++turn) + u'\n' + names).toUtf8());
            file.commit();
        }
    });
    timer->start();
}
