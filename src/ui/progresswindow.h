// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "learn/progressreport.h"

#include <QColor>
#include <QDialog>
#include <QPalette>
#include <QPointer>

#include <functional>

class DayChart;
class QFileDialog;
class QMessageBox;
class QPushButton;
class QLabel;
class QTabBar;

// The hue of a strength, 0 (weak: orange-red) to 1 (known: teal), through amber and green: the two ends
// differ for every kind of colour vision, and each cell shows its strength as a bar too. Light on a light
// palette, deep on a dark one.
QColor strengthHue(double strength, const QPalette &palette);

// A letter cell's fill and the colour of its text: the text is the palette's own where it reads on the
// fill, else the nearest shade of it that does (at least textContrast). A letter never asked has a fill
// without hue.
struct CellColours
{
    QColor fill, ink;
};
CellColours cellColours(const LetterProgress &letter, const QPalette &palette);

// The letter as written in its form: alone, or joined on the sides its form joins (ZERO WIDTH JOINER).
QString formGlyph(const LetterProgress &letter);
// A form's name for the learner, as the form table gives it; an id it does not know, as it is.
QString formCaption(const QString &form);

// The letters of one form as a grid of cells in the report's (textbook) order, as many to a row as the
// width holds; each cell has the letter, its name, its accuracy and median answer time, and its strength
// as colour and as a bar. Scrolled where the window is too small for all rows.
class LetterGrid : public QWidget
{
public:
    explicit LetterGrid(QWidget *parent = nullptr);

    void setLetters(QList<LetterProgress> letters);
    const QList<LetterProgress> &letters() const { return m_letters; }
    QRect cellRect(int index) const;
    int columns() const { return columnsFor(width()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int columnsFor(int width) const;
    void paintCell(QPainter &painter, const LetterProgress &letter, QRect cell) const;

    QList<LetterProgress> m_letters;
    QFont m_glyphFont;
};

// The learner's progress: the letters as a grid (one form at a time, chosen above the grid where the
// report has more than one form), the right and wrong answers per day as a chart, and two buttons:
// "Dışa aktar" writes the report as CSV for a teacher (learn/progresscsv.h) and "Sıfırla" forgets
// everything learnt, after asking.
//   report: what the window shows first.
//   reset:  forgets what the learner has learnt; called only after the learner said yes.
//   reload: the report as it is now, shown after a reset.
// Fits the free area of its screen when first shown; the grid scrolls where it must.
class ProgressWindow : public QDialog
{
    Q_OBJECT
public:
    ProgressWindow(ProgressReport report, std::function<void()> reset, std::function<ProgressReport()> reload,
        QWidget *parent = nullptr);

    // Where "Dışa aktar" writes: a save dialog unless set (tests give a path at once); an empty path cancels.
    void setExportPathChooser(std::function<QString(QWidget *parent)> choose) { m_choosePath = std::move(choose); }

    void setReport(ProgressReport report);
    const ProgressReport &report() const { return m_report; }
    // The forms the report has, in its order, and the one the grid shows.
    const QStringList &forms() const { return m_forms; }
    QString shownForm() const;
    void showLettersOf(const QString &form);

    LetterGrid &grid() const { return *m_grid; }
    DayChart &chart() const { return *m_chart; }
    // How many letters are due today, and what a cell's figures are.
    QLabel &dueLabel() const { return *m_due; }
    QPushButton &exportButton() const { return *m_export; }
    QPushButton &resetButton() const { return *m_reset; }

    // Sized to what it holds, at most the free area of its screen with a frame, and placed in its middle;
    // done when the window is first shown.
    void fitToScreen();

    void setVisible(bool visible) override;

private:
    void exportReport();
    void exportChosen(const QString &path);
    void exportTo(const QString &path);
    void askToReset();
    void forget();
    // Asks without blocking anything; yes runs only after the button of yesText, never after "Vazgeç" or Escape.
    void ask(const QString &title, const QString &question, const QString &yesText, std::function<void()> yes);

    ProgressReport m_report;
    QStringList m_forms;
    std::function<void()> m_resetLearning;
    std::function<ProgressReport()> m_reload;
    std::function<QString(QWidget *)> m_choosePath;
    QTabBar *m_formTabs;
    LetterGrid *m_grid;
    DayChart *m_chart;
    QLabel *m_due;
    QPushButton *m_export;
    QPushButton *m_reset;
    bool m_fitted = false;
    QPointer<QFileDialog> m_saveDialog;
    QPointer<QMessageBox> m_question;
};
