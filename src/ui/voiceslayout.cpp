// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "voiceslayout.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Builds the contents of the voices window: a table with one row per given voice, a level meter, a
// hint and the export and import buttons. Pointers to them come back in VoicesControls, where
// rows[i] holds the three buttons of table row i. No signal is connected here and the Voice and
// State cells start empty, so behaviour and changing text are left to whoever uses the controls.
// All fixed texts are translated in the "Sesler" context.
QString tr(const char *text)
{
    return QCoreApplication::translate("Sesler", text);
}

// Made without a parent, as setCellWidget gives the button to the table. The object name tells the
// kind of button and is the same in each row.
QPushButton *rowButton(const QString &text, const QString &objectName)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    // The table keeps the keyboard: Space and Return act on the selected row, not on a button.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}

} // namespace

VoicesControls buildVoicesLayout(QWidget *window, const std::vector<VoiceRowText> &rows)
{
    VoicesControls controls {};
    controls.window = window;
    window->setWindowTitle(tr("Sesler"));

    auto *table = new QTableWidget(int(rows.size()), VoicesControls::ColumnCount, window);
    table->setObjectName(QStringLiteral("VoicesTable"));
    // The labels go by position and must follow the column order of VoicesControls; the three
    // button columns have none.
    table->setHorizontalHeaderLabels({ tr("Ad"), tr("Harf"), tr("Ses"), tr("Durum"), QString(), QString(), QString() });
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control instead of walking through its cells.
    table->setTabKeyNavigation(false);
    for (int row = 0; row < int(rows.size()); ++row) {
        table->setItem(row, VoicesControls::Name, new QTableWidgetItem(rows[std::size_t(row)].name));
        auto *letters = new QTableWidgetItem(rows[std::size_t(row)].letters);
        QFont font = letters->font();
        // Letters are drawn larger than the other text, for example 16 pt where the item's font is
        // 10 pt.
        font.setPointSizeF(font.pointSizeF() * 1.6);
        letters->setFont(font);
        letters->setTextAlignment(Qt::AlignCenter);
        table->setItem(row, VoicesControls::Letters, letters);
        // Empty items are set so that item() does not return null for these cells later.
        table->setItem(row, VoicesControls::Voice, new QTableWidgetItem);
        table->setItem(row, VoicesControls::State, new QTableWidgetItem);
        VoicesControls::Row buttons { rowButton(tr("Dinle"), QStringLiteral("Listen")),
            rowButton(tr("Kaydet"), QStringLiteral("Record")), rowButton(tr("Asıl ses"), QStringLiteral("Original")) };
        table->setCellWidget(row, VoicesControls::Listen, buttons.listen);
        table->setCellWidget(row, VoicesControls::Record, buttons.record);
        table->setCellWidget(row, VoicesControls::Original, buttons.original);
        controls.rows.push_back(buttons);
    }
    // Columns are measured after the rows are filled; State then takes the width left over.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setSectionResizeMode(VoicesControls::State, QHeaderView::Stretch);
    table->resizeRowsToContents();
    if (!rows.empty())
        table->setCurrentCell(0, VoicesControls::Name);
    controls.table = table;

    auto *meter = new QProgressBar(window);
    meter->setObjectName(QStringLiteral("VoicesMeter"));
    meter->setRange(meterFloorDb, 0);
    // Starting at the bottom of the range shows an empty bar.
    meter->setValue(meterFloorDb);
    meter->setTextVisible(false);
    meter->setAccessibleName(tr("Ses düzeyi"));
    controls.meter = meter;

    auto *hint = new QLabel(tr("Bir satır seçin; Kaydet'e (ya da Boşluk'a) basıp adı söyleyin, bitince yeniden "
                               "basın. Sil tuşu seçili satırı asıl sese döndürür."),
        window);
    hint->setWordWrap(true);
    controls.hint = hint;

    controls.exportButton = new QPushButton(tr("Dışa aktar…"), window);
    controls.exportButton->setObjectName(QStringLiteral("VoicesExport"));
    controls.importButton = new QPushButton(tr("İçe aktar…"), window);
    controls.importButton->setObjectName(QStringLiteral("VoicesImport"));
    for (QPushButton *button : { controls.exportButton, controls.importButton })
        button->setAutoDefault(false);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(meter, 1);
    bottom->addWidget(controls.exportButton);
    bottom->addWidget(controls.importButton);
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(hint);
    layout->addWidget(table, 1);
    layout->addLayout(bottom);
    // Uses the column widths measured above, plus the frame and 200 pixels to spare.
    const int width = table->horizontalHeader()->length() + 4 * table->frameWidth() + 200;
    window->resize(width, 560);
    return controls;
}
