// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1keys.h"

#include "formlabel.h"
#include "formwindow.h"
#include "picturebox.h"

#include <QKeyEvent>
#include <QStringList>

namespace {

// What a keyed control does, as its tooltip says before the keys; a choice picture's keys say it all.
struct KeyedAction
{
    QStringView control;
    QStringView action;
};
constexpr std::array<KeyedAction, 2> keyedActions { {
    { u"Image5", u"Diğer soru" },
    { u"Label1", u"Tekrar dinle" },
} };

void clickControl(const FormWindow &window, QStringView name)
{
    QWidget *control = window.findChild<QWidget *>(name.toString(), Qt::FindDirectChildrenOnly);
    if (const auto *picture = qobject_cast<PictureBox *>(control))
        picture->click();
    else if (const auto *label = qobject_cast<FormLabel *>(control))
        label->click();
}

} // namespace

const KeyBinding *keyBindingFor(const QKeyEvent &event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return nullptr;
    const bool onKeypad = event.modifiers() & Qt::KeypadModifier;
    for (const KeyBinding &binding : form1Keys) {
        if (binding.key == event.key() && (onKeypad || !binding.keypadOnly))
            return &binding;
    }
    return nullptr;
}

QString keyToolTip(QStringView control)
{
    QStringList keys;
    for (const KeyBinding &binding : form1Keys) {
        if (binding.control == control && !keys.contains(binding.shownAs))
            keys.append(binding.shownAs.toString());
    }
    QString tip = keys.join(u" / ");
    for (const KeyedAction &keyed : keyedActions) {
        if (keyed.control == control)
            tip = keyed.action + u": " + tip;
    }
    return tip;
}

void bindForm1Keys(FormWindow &window)
{
    for (const KeyBinding &binding : form1Keys) {
        if (QWidget *control = window.findChild<QWidget *>(binding.control.toString(), Qt::FindDirectChildrenOnly))
            control->setToolTip(keyToolTip(binding.control));
    }
    window.onKey([&window](const QKeyEvent &event) {
        const KeyBinding *binding = keyBindingFor(event);
        if (binding)
            clickControl(window, binding->control);
        return binding != nullptr;
    });
}
