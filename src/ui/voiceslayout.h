// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QWidget;

// One row of the Sesler window: a name the drill speaks, and its text in Arabic letters.
struct VoiceRowText
{
    QString name;
    QString letters;
};

// The Sesler window's controls, laid out: a table of the names, each with its buttons, the level meter
// under it and the buttons that hand the set on. VoicesWindow gives them their behaviour.
struct VoicesControls
{
    enum Column { Name, Letters, Voice, State, Listen, Record, Original, ColumnCount };
    struct Row
    {
        QPushButton *listen;
        QPushButton *record;
        QPushButton *original;
    };
    QWidget *window;
    QTableWidget *table;
    std::vector<Row> rows;
    QProgressBar *meter;
    QLabel *hint;
    QPushButton *exportButton;
    QPushButton *importButton;
};

VoicesControls buildVoicesLayout(QWidget *window, const std::vector<VoiceRowText> &rows);

// The meter's range: the input's peak from this many dB below full scale up to full scale.
constexpr int meterFloorDb = -60;
