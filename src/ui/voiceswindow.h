// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "media/uservoices.h"
#include "voiceslayout.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MultimediaCommands;
class VoiceRecorder;
class QWidget;

// What the Sesler window works with.
struct VoicesSetup
{
    std::vector<VoiceRowText> rows;
    MultimediaCommands *multimedia = nullptr; // Dinle plays through it
    std::unique_ptr<VoiceRecorder> recorder;
    UserVoices voices;
    std::function<QString(const QString &name)> playedRecording; // the file the drill plays for a name now
    double targetDb = 0; // the shipped set's loudness, which a recording is levelled to
    std::function<void(QWidget *window, const QString &message)> notice;
};

// The Sesler window's behaviour: a teacher records the names in their own voice, hears them, takes the
// shipped ones back, and hands the set on. Nothing is written until a take is stopped, and then whole.
class VoicesWindow final : public QObject
{
    Q_OBJECT
public:
    VoicesWindow(QWidget *window, VoicesSetup setup);
    ~VoicesWindow() override;

    const VoicesControls &controls() const { return m_controls; }
    // Kaydet of a row: starts a take, or stops the one under way on it.
    void record(int row);
    void listen(int row);
    void restoreOriginal(int row);
    void exportTo(const QString &folder);
    void importFrom(const QString &folder);

    // The row's texts, for tests: whose voice, and what it says of the last take.
    QString voiceText(int row) const;
    QString stateText(int row) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finishTake(const QString &note);
    void abandonTake(const QString &reason);
    void showLevel(double peakDb, double rmsDb);
    void inputChecked(const QString &unavailable);
    void refreshRow(int row);
    void refreshButtons();
    void setState(int row, const QString &text);
    void tell(const QString &message);
    void tellWriteFailure(const QString &message);
    void chooseFolder(bool forExport);

    VoicesControls m_controls;
    VoicesSetup m_setup;
    QString m_unavailable; // why nothing can be recorded; empty when it can
    bool m_inputKnown = false;
    std::optional<int> m_recording; // the row whose take is under way
    double m_takePeakDb = -HUGE_VAL;
    bool m_writeFailureTold = false;
};

// Opens the Sesler window over the parent, without waiting; gone when closed.
VoicesWindow *openVoicesWindow(QWidget *parent, VoicesSetup setup);
