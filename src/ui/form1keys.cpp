// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1keys.h"

#include "runtime/formlabel.h"
#include "runtime/formwindow.h"
#include "runtime/picturebox.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QStringList>
#include <QToolTip>
#include <QWindow>

namespace {

// What a keyed control does, as its tooltip says before the keys; a choice picture's keys say it all.
struct KeyedAction
{
    QStringView control;
    QStringView action;
};
constexpr std::array<KeyedAction, 3> keyedActions { {
    { u"Image5", u"Diğer soru" },
    { u"Label1", u"Tekrar dinle" },
    { u"Menu1", u"Harf takımı ve biçim" },
} };

void clickControl(const FormWindow &window, QStringView name)
{
    QWidget *control = window.findChild<QWidget *>(name.toString(), Qt::FindDirectChildrenOnly);
    if (const auto *picture = qobject_cast<PictureBox *>(control))
        picture->click();
    else if (const auto *label = qobject_cast<FormLabel *>(control))
        label->click();
}

// A tooltip is a window of its own just below the pointer. A click that lands on it would reach no control
// and only close it, so the keyed controls show their tooltips as windows that clicks go through.
class ToolTipThatLetsClicksThrough final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto *control = static_cast<QWidget *>(watched);
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), control->toolTip(), control);
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->windowType() == Qt::ToolTip && window->windowHandle())
                window->windowHandle()->setFlag(Qt::WindowTransparentForInput);
        }
        return true;
    }
};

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
    auto *toolTips = new ToolTipThatLetsClicksThrough(&window);
    for (const KeyBinding &binding : form1Keys) {
        if (QWidget *control = window.findChild<QWidget *>(binding.control.toString(), Qt::FindDirectChildrenOnly)) {
            control->setToolTip(keyToolTip(binding.control));
            control->installEventFilter(toolTips);
        }
    }
    window.onKey([&window](const QKeyEvent &event) {
        const KeyBinding *binding = keyBindingFor(event);
        if (binding)
            clickControl(window, binding->control);
        return binding != nullptr;
    });
}
