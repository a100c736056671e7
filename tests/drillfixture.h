// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/letters.h"
#include "drill/form1.h"
#include "media/homepage.h"
#include "media/multimedia.h"
#include "runtime/randomsource.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <memory>

// Draws exactly the values a test queues; a draw from an empty queue fails the test.
class ScriptedRandom final : public RandomSource
{
public:
    void reseedFromClock() override { log += u'R'; }
    float nextSingle() override;
    void queue(float r) { m_draws.push_back(r); }
    // Queues the two draws that make DealQuestion pick this question and slot, from a set of this many rows.
    void queueTurn(int question, int slot);
    // Queues the draw that makes a mixed drill show this turn in this form.
    void queueForm(LetterForm form);
    std::size_t rows = classicSet().rows.size(); // the rows of the set the drill deals from
    std::size_t pending() const { return m_draws.size(); }
    QString log; // R for a reseed, D for a draw

private:
    std::deque<float> m_draws;
};

class RecordingMultimedia final : public MultimediaCommands
{
public:
    int sendString(const QString &command) override
    {
        commands.append(command);
        if (onSend)
            onSend();
        return 0;
    }
    QStringList commands;
    std::function<void()> onSend;
};

class RecordingBrowser final : public Browser
{
public:
    bool open(const QString &url) override
    {
        opened.append(url);
        return succeeds;
    }
    QStringList opened;
    bool succeeds = true;
};

// A temporary application folder with a real bitmap for every letter name in every form and both feedback
// pictures.
class AppFolder
{
public:
    explicit AppFolder(const QString &folderName = QStringLiteral("Elifba"));
    QString path() const { return m_path; }
    QString picturePath(const QString &fileName) const;
    void removePicture(const QString &fileName) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// A main window over a temporary application folder, with recorders for the sound, the browser and
// the failure report. Records which choice pictures load, in order (1 to 4).
class Drill
{
public:
    explicit Drill(const QString &folderName = QStringLiteral("Elifba"), DrillChoice choice = {});
    ~Drill();

    // Loads the window, dealing the first turn as given.
    void load(int question, int slot);
    // Deals one more turn as given.
    void deal(int question, int slot);
    void tick() { form.Timer1_Timer(); }

    // What happened since the last call.
    QList<int> takeLoads() { return std::exchange(loads, {}); }
    QStringList takeCommands() { return std::exchange(multimedia.commands, {}); }

    // The texts of the four slot cells, slot 1 first.
    QStringList slotNames() const;

    AppFolder folder;
    ScriptedRandom random;
    RecordingMultimedia multimedia;
    RecordingBrowser browser;
    QStringList failures;
    Form1 form;
    QList<int> loads;
};

// The first row of the set that the rule picks; fails the test when no row does.
const Question &rowWhere(const LetterSet &letterSet, const std::function<bool(const Question &)> &rule);
// Its number, 1 on, as DealQuestion draws it.
int rowNumber(const LetterSet &letterSet, const Question &row);

// The three commands that speak a letter name from the given application folder.
QStringList speakCommands(const QString &applicationFolder, const QString &letterName);
