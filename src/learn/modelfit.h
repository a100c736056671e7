// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "learnermodel.h"

#include <QList>

#include <functional>

// Fitting the learner model's parameters to answers, and judging a model's predictions of them.
namespace learner {

// A model's chance of a right answer for each answer, made before the model hears it.
struct Prediction
{
    double chance;
    bool right;
};

// log loss (mean negative log-likelihood, natural log) and AUC (the chance that a right answer was
// predicted more likely than a wrong one; 0.5 for no skill).
struct Evaluation
{
    qsizetype answers = 0;
    double logLoss = 0;
    double auc = 0.5;
};
Evaluation evaluate(const QList<Prediction> &predictions);

// Replays the answers (each item's in time order) through the model, predicting each before updating.
QList<Prediction> predict(const QList<Answer> &answers, const Parameters &parameters);

// The parameters of least log loss on the answers, within their bounds, searched from start
// (Nelder-Mead on a logistic transform of each parameter's log-scaled range).
struct Fit
{
    Parameters parameters;
    double logLoss = 0;
    int evaluations = 0;
};
Fit fit(const QList<Answer> &answers, const Parameters &start = defaultParameters());

} // namespace learner
