// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Refits the learner model's parameters on a learner's answer log (answers.jsonl, beside progress.json
// in the data folder) and prints them, with the log loss and AUC of the program's parameters and of the
// fitted ones on the same answers.
//
//   build/tools/refit_model ~/.local/share/org.tolvek.Elifba/answers.jsonl

#include "learn/answerlog.h"
#include "learn/learnermodel.h"
#include "learn/modelfit.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 || args[1].startsWith(u'-')) {
        std::fprintf(stderr, "usage: refit_model ANSWER-LOG\n");
        return 2;
    }
    const QFileInfo file(args[1]);
    if (!file.isFile()) {
        std::fprintf(stderr, "refit_model: %s is no file\n", qPrintable(args[1]));
        return 1;
    }
    const AnswerLog log(file.absolutePath(), {}, file.fileName());
    const QList<Answer> answers = AnswerLog::modelAnswers(log.read());
    if (answers.size() < 2) {
        std::fprintf(stderr, "refit_model: %lld answers in %s, too few to fit\n", qlonglong(answers.size()),
            qPrintable(args[1]));
        return 1;
    }
    const learner::Evaluation before = learner::evaluate(learner::predict(answers, learner::defaultParameters()));
    const learner::Fit fit = learner::fit(answers);
    const learner::Evaluation after = learner::evaluate(learner::predict(answers, fit.parameters));
    std::printf("%lld answers\n", qlonglong(answers.size()));
    std::printf("program's parameters: log loss %.4f, AUC %.3f\n", before.logLoss, before.auc);
    std::printf(
        "fitted parameters:    log loss %.4f, AUC %.3f (%d evaluations)\n", after.logLoss, after.auc, fit.evaluations);
    for (int i = 0; i < learner::Parameters::Count; ++i)
        std::printf("  %-14s %10.4g  (program %.4g; bounds %g to %g)\n", learner::parameterBounds[i].name,
            fit.parameters.values[i], learner::defaultParameters().values[i], learner::parameterBounds[i].low,
            learner::parameterBounds[i].high);
    return 0;
}
