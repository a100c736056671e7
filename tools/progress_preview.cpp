// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Opens the progress window on a made-up learner's progress, to look at it on any desktop, scale and
// colour scheme. "Sıfırla" empties the report; "Dışa aktar" writes it where the save dialog says.
#include "content/letters.h"
#include "progresssample.h"
#include "ui/progresswindow.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The progress window with a sample report"));
    parser.addHelpOption();
    const QCommandLineOption allForms(QStringLiteral("forms"), QStringLiteral("Every letter in all four forms."));
    const QCommandLineOption empty(QStringLiteral("empty"), QStringLiteral("A learner who has answered nothing."));
    parser.addOptions({ allForms, empty });
    parser.process(app);

    QStringList forms;
    for (const FormDefinition &form : formDefinitions()) {
        if (parser.isSet(allForms) || form.form == LetterForm::Alone)
            forms.append(form.id.toString());
    }
    bool reset = parser.isSet(empty);
    const auto report = [&] {
        const ProgressReport sample = sampleProgressReport(forms);
        return reset ? forgottenProgressReport(sample) : sample;
    };
    ProgressWindow window(
        report(), [&] { reset = true; }, report);
    window.show();
    return app.exec();
}
