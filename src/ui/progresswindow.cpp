// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "progresswindow.h"

#include "content/letters.h"
#include "daychart.h"
#include "learn/progresscsv.h"
#include "runtime/formlabel.h"
#include "runtime/formwindow.h"
#include "runtime/legibility.h"
#include "runtime/notice.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A cell, in device-independent pixels: room for the letter drawn large, its longest name and its figures.
constexpr QSize cellSize(96, 116);
// Used both as the gap between cells and as the margin around the grid, so one column or row takes
// the cell size plus this: 102 pixels across, 122 down.
constexpr int cellSpacing = 6;
constexpr int glyphPixels = 40;
// The rows of a cell from its top: the letter, its name, its figures, its recall now and in a week; its
// strength bar sits at the foot.
constexpr int glyphRowHeight = 48, nameRowHeight = 20, figuresRowHeight = 18, recallRowHeight = 16;
// paintCell insets a cell by 2 pixels at the top and 4 at the foot, which leaves 110 of the 116.
// The four text rows take 102 and this bar 5, so 3 are spare; a taller row needs a taller cell or
// the recall text meets the bar.
constexpr int strengthBarHeight = 5;
// Nine to a row at first: the 35 letters in four rows, which fit a 1366 x 768 or 1280 x 720 screen whole.
constexpr int preferredColumns = 9;

// Degrees on the colour wheel; strengthHue divides by 360 because fromHslF takes a hue from 0 to
// 1.
constexpr double weakHue = 15, knownHue = 175;
const QChar joiner(0x200D);

// Answers count as well as questions: a letter with asked 0 but one right answer is not "never
// asked", and gets its hue, figures and bar.
bool neverAsked(const LetterProgress &letter)
{
    return letter.asked == 0 && letter.right + letter.wrong == 0;
}

// Judged by comparing the palette's own background and text, so it works for any colour scheme
// without asking the system for its theme.
bool isDark(const QPalette &palette)
{
    return relativeLuminance(palette.color(QPalette::Base)) < relativeLuminance(palette.color(QPalette::Text));
}

// Blends each channel linearly: share 0 gives from, 1 gives to. cellColours uses 0.06, which turns
// a white base with black text into a grey of 94% white.
QColor mixed(QColor from, QColor to, double share)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
        float(from.greenF() + (to.greenF() - from.greenF()) * share),
        float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

// The locale is fixed, so the decimal comma appears whatever the system's language: 2300 ms reads
// "2,3 sn".
QString secondsCaption(qint64 ms)
{
    return ProgressWindow::tr("%1 sn").arg(QLocale(QLocale::Turkish, QLocale::Turkey).toString(ms / 1000.0, 'f', 1));
}

QString figuresCaption(const LetterProgress &letter)
{
    const int answered = letter.right + letter.wrong;
    // Past this return a letter may still have been asked without being answered, which is why the
    // share below guards against dividing by zero.
    if (neverAsked(letter))
        return ProgressWindow::tr("sorulmadı");
    // In "%%1" only the "%1" is replaced, so the sign stands before the number as Turkish writes
    // it: 2 right of 3 gives "%67".
    const QString accuracy
        = answered > 0 ? ProgressWindow::tr("%%1").arg(std::lround(100.0 * letter.right / answered)) : u"–"_s;
    // A negative median means there is no time to show; 0 is a real value and reads "0,0 sn".
    const QString median = letter.medianAnswerMs >= 0 ? secondsCaption(letter.medianAnswerMs) : u"–"_s;
    return accuracy + u" · "_s + median;
}

// The clamp keeps a share slightly outside 0 to 1 from showing as less than %0 or more than %100.
QString percentCaption(double share)
{
    return ProgressWindow::tr("%%1").arg(std::lround(100 * std::clamp(share, 0.0, 1.0)));
}

// The model's recall now and a week from now.
QString recallCaption(const LetterProgress &letter)
{
    if (neverAsked(letter))
        return {};
    return percentCaption(letter.strength) + u" → "_s + percentCaption(letter.recallInWeek);
}

// Builds the tooltip line by line; the lines for the last question, the recall and the due time
// appear only where the letter has such data. Each further arg() fills the lowest place number
// left, so the calls must stay in the order of %3, %4, %5.
QString detailsCaption(const LetterProgress &letter)
{
    QString details = ProgressWindow::tr("%1 (%2)\nsorulan %3, doğru %4, yanlış %5")
                          .arg(letter.letter, formCaption(letter.form))
                          .arg(letter.asked)
                          .arg(letter.right)
                          .arg(letter.wrong);
    if (letter.lastAsked.isValid())
        details += u'\n'
            + ProgressWindow::tr("son soruluş %1")
                  .arg(letter.lastAsked.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    if (!neverAsked(letter))
        details += u'\n'
            + ProgressWindow::tr("hatırlama şimdi %1, bir hafta sonra %2")
                  .arg(percentCaption(letter.strength), percentCaption(letter.recallInWeek));
    if (letter.dueAt.isValid())
        details += u'\n'
            + ProgressWindow::tr("tekrar zamanı %1")
                  .arg(letter.dueAt.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    return details;
}

// Falls back to the label font where the Amiri family is not available. The pixel size replaces
// the size of either font, so the letter keeps to its fixed row height.
QFont glyphFont()
{
    const QString amiri = QStringLiteral("Amiri");
    QFont font = QFontDatabase::hasFamily(amiri) ? QFont(amiri) : labelFont(10);
    font.setPixelSize(glyphPixels);
    return font;
}

QFont figuresFont()
{
    QFont font = labelFont(8.25);
    font.setWeight(QFont::Normal);
    return font;
}

// The grid's scroll area asks for room for the grid's first layout, not for Qt's default of a few lines.
class GridScroll : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    // Adds the vertical scroll bar's width even when no bar is needed, so that its appearing does
    // not narrow the grid below nine columns. It dereferences widget(), so the grid must be set
    // before a layout asks for the hint.
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return widget()->sizeHint() + QSize(frame + verticalScrollBar()->sizeHint().width(), frame);
    }
};

} // namespace

QColor strengthHue(double strength, const QPalette &palette)
{
    // Linear between the two ends: strength 0.5 gives 15 + 160 * 0.5 = 95 degrees. Values outside
    // 0 to 1 take the colour of the nearer end.
    const double hue = weakHue + (knownHue - weakHue) * std::clamp(strength, 0.0, 1.0);
    return isDark(palette) ? QColor::fromHslF(float(hue / 360), 0.6f, 0.28f)
                           : QColor::fromHslF(float(hue / 360), 0.75f, 0.80f);
}

CellColours cellColours(const LetterProgress &letter, const QPalette &palette)
{
    const QColor text = palette.color(QPalette::Text);
    // In 8-bit channels, as the cell is drawn.
    const QColor fill(neverAsked(letter) ? mixed(palette.color(QPalette::Base), text, 0.06).rgb()
                                         : strengthHue(letter.strength, palette).rgb());
    // The ink is chosen against the finished fill, so any change to the fill has to come before
    // this line.
    return { fill, legibleShade(text, fill, textContrast) };
}

QString formGlyph(const LetterProgress &letter)
{
    const FormDefinition *form = findFormDefinition(letter.form);
    // A glyph that already carries a joiner is taken as joined and not joined again; one whose
    // form is not in the table is drawn as it is.
    if (!form || letter.glyph.contains(joiner))
        return letter.glyph;
    return joinedInForm(letter.glyph, form->form);
}

QString formCaption(const QString &form)
{
    if (const FormDefinition *definition = findFormDefinition(form))
        return QCoreApplication::translate("LetterForm", definition->name);
    // The word drills' words, a tab each.
    if (form == u"oku")
        return ProgressWindow::tr("Kelimeler: oku");
    if (form == u"yaz")
        return ProgressWindow::tr("Kelimeler: yaz");
    return form;
}

// The background is the palette's Base, the same colour cellColours tints for a letter never
// asked. The height-for-width policy makes the scroll area ask heightForWidth(), so the grid grows
// downwards as its columns get fewer.
LetterGrid::LetterGrid(QWidget *parent)
    : QWidget(parent)
    , m_glyphFont(glyphFont())
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The number of letters may change the number of rows, hence updateGeometry(); update() is needed
// too, for new letters that leave the size as it was.
void LetterGrid::setLetters(QList<LetterProgress> letters)
{
    m_letters = std::move(letters);
    updateGeometry();
    update();
}

// The margin on one side is taken off first, then each column costs 102 pixels: a width of 924
// holds nine, 923 only eight. At least one column is returned, which keeps the divisions in
// heightForWidth and cellRect from dividing by zero.
int LetterGrid::columnsFor(int width) const
{
    return std::max(1, (width - cellSpacing) / (cellSize.width() + cellSpacing));
}

int LetterGrid::heightForWidth(int width) const
{
    const int columns = columnsFor(width);
    // Rounds up, so a part-filled last row counts: 35 letters in nine columns give 43 / 9 = 4 rows
    // and a height of 6 + 4 * 122 = 494. No letters give no rows, only the margin.
    const int rows = (int(m_letters.size()) + columns - 1) / columns;
    return cellSpacing + rows * (cellSize.height() + cellSpacing);
}

QSize LetterGrid::sizeHint() const
{
    const int width = cellSpacing + preferredColumns * (cellSize.width() + cellSpacing);
    return QSize(width, heightForWidth(width));
}

// One cell with its margins, so the window can shrink far below the preferred nine columns and let
// the grid scroll.
QSize LetterGrid::minimumSizeHint() const
{
    return cellSize + QSize(2 * cellSpacing, 2 * cellSpacing);
}

// Painting and tooltips both take their positions from here, so they agree at any width. The index
// is not checked against the number of letters.
QRect LetterGrid::cellRect(int index) const
{
    const int columns = this->columns();
    const int row = index / columns, column = index % columns;
    // The row as a whole in the middle of the width.
    const int used = columns * (cellSize.width() + cellSpacing) - cellSpacing;
    // At a width of 1000, nine columns use 912 pixels and start at 44. The width of a full row is
    // used even for a shorter one, so its cells stay under the columns above.
    const int left = std::max(cellSpacing, (width() - used) / 2);
    return QRect(
        QPoint(left + column * (cellSize.width() + cellSpacing), cellSpacing + row * (cellSize.height() + cellSpacing)),
        cellSize);
}

bool LetterGrid::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        for (int i = 0; i < m_letters.size(); ++i) {
            if (cellRect(i).contains(help->pos())) {
                // The cell's rectangle is passed along so that the tip goes away once the mouse
                // leaves that cell.
                QToolTip::showText(help->globalPos(), detailsCaption(m_letters[i]), this, cellRect(i));
                return true;
            }
        }
        // Between cells an earlier tip is hidden, and the event is left unaccepted so that a
        // parent widget may answer it.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void LetterGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < m_letters.size(); ++i)
        paintCell(painter, m_letters[i], cellRect(i));
}

// Draws the border and fill first, then the text rows downwards, each placed from the one before,
// then the bar at the foot.
void LetterGrid::paintCell(QPainter &painter, const LetterProgress &letter, QRect cell) const
{
    const CellColours colours = cellColours(letter, palette());
    const bool unasked = neverAsked(letter);
    // A letter never asked has a dashed border in the text colour, so it is told apart by more
    // than its fill.
    painter.setPen(unasked ? QPen(colours.ink, 1, Qt::DashLine) : QPen(colours.fill.darker(130), 1));
    painter.setBrush(colours.fill);
    // A pen one pixel wide is centred on its path; the half-pixel inset puts the antialiased line
    // on whole pixels instead of blurring it over two.
    painter.drawRoundedRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);

    painter.setPen(colours.ink);
    const QRect inside = cell.adjusted(4, 2, -4, -4);
    QRect row(inside.left(), inside.top(), inside.width(), glyphRowHeight);
    painter.setFont(m_glyphFont);
    painter.drawText(row, Qt::AlignCenter, formGlyph(letter));
    // QRect::bottom() is the last row of pixels inside, so the next row starts one below it.
    row = QRect(row.left(), row.bottom() + 1, row.width(), nameRowHeight);
    painter.setFont(fontToFit(labelFont(9.75), letter.letter, inside.width()));
    painter.drawText(row, Qt::AlignCenter, letter.letter);
    row = QRect(row.left(), row.bottom() + 1, row.width(), figuresRowHeight);
    const QString figures = figuresCaption(letter);
    painter.setFont(fontToFit(figuresFont(), figures, inside.width()));
    painter.drawText(row, Qt::AlignCenter, figures);
    row = QRect(row.left(), row.bottom() + 1, row.width(), recallRowHeight);
    const QString recall = recallCaption(letter);
    painter.setFont(fontToFit(figuresFont(), recall, inside.width()));
    painter.drawText(row, Qt::AlignCenter, recall);
    if (!unasked) {
        const double strength = std::clamp(letter.strength, 0.0, 1.0);
        // The bar's full length is the inner width of 88 pixels, so a strength of 0.5 draws 44.
        // The + 1 again allows for bottom() being inside the rectangle.
        painter.fillRect(QRectF(inside.left(), inside.bottom() - strengthBarHeight + 1, inside.width() * strength,
                             strengthBarHeight),
            colours.ink);
    }
}

// Both callbacks must be callable: forget() runs them without a check. The grid is made without a
// parent because the scroll area takes ownership of it in setWidget.
ProgressWindow::ProgressWindow(
    ProgressReport report, std::function<void()> reset, std::function<ProgressReport()> reload, QWidget *parent)
    : QDialog(parent)
    , m_resetLearning(std::move(reset))
    , m_reload(std::move(reload))
    , m_formTabs(new QTabBar(this))
    , m_grid(new LetterGrid)
    , m_chart(new DayChart(this))
    , m_due(new QLabel(this))
    , m_export(new QPushButton(tr("Dışa aktar"), this))
    , m_reset(new QPushButton(tr("Sıfırla"), this))
{
    setWindowTitle(tr("İlerleme"));
    m_grid->setAccessibleName(tr("Harfler"));
    m_chart->setAccessibleName(tr("Günlük doğru ve yanlış cevaplar"));
    auto *scroll = new GridScroll(this);
    scroll->setWidget(m_grid);
    // The grid follows the viewport's width and lays its columns out anew, so there is nothing to
    // scroll sideways.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_formTabs->setExpanding(false);
    m_export->setToolTip(tr("Her harfin her biçimi için bir satır: öğretmen için bir CSV tablosu"));
    m_reset->setToolTip(tr("Öğrenilen her şeyi siler"));
    auto *close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    close->button(QDialogButtonBox::Close)->setText(tr("Kapat"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_export);
    buttons->addWidget(m_reset);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    m_due->setWordWrap(true);
    layout->addWidget(m_due);
    layout->addWidget(m_formTabs);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_chart);
    layout->addLayout(buttons);

    // QTabBar reports index -1 when its last tab goes. The form is read from the tab's data
    // because the tab's text is only a caption.
    connect(m_formTabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0)
            showLettersOf(m_formTabs->tabData(index).toString());
    });
    connect(m_export, &QPushButton::clicked, this, &ProgressWindow::exportReport);
    connect(m_reset, &QPushButton::clicked, this, &ProgressWindow::askToReset);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Comes last, as it fills the tabs, grid, chart and label made above.
    setReport(std::move(report));
}

// Replaces everything the window shows. A report without letters hides the tabs and leaves the
// grid empty.
void ProgressWindow::setReport(ProgressReport report)
{
    m_report = std::move(report);
    // Read before the grid is refilled below, since the shown form is known only from the grid's
    // letters.
    const QString shown = shownForm();
    m_forms.clear();
    for (const LetterProgress &letter : std::as_const(m_report.letters)) {
        if (!m_forms.contains(letter.form))
            m_forms.append(letter.form);
    }
    // Without this, removing and adding tabs would emit currentChanged and refill the grid for
    // each passing current tab.
    const QSignalBlocker quiet(m_formTabs);
    while (m_formTabs->count() > 0)
        m_formTabs->removeTab(0);
    // Tabs are added in the order of m_forms; showLettersOf relies on that when it uses a position
    // in m_forms as a tab index.
    for (const QString &form : std::as_const(m_forms))
        m_formTabs->setTabData(m_formTabs->addTab(formCaption(form)), form);
    m_formTabs->setVisible(m_forms.size() > 1);
    // The form shown before stays shown if the new report has it.
    showLettersOf(m_forms.contains(shown) ? shown : m_forms.value(0));
    m_chart->setDays(m_report.days);
    m_due->setText(tr("Bugün tekrarlanacak: %1 harf. Her harfte doğru cevapların payı ve ortanca süre; "
                      "altında hatırlanma olasılığı şimdi → bir hafta sonra.")
                       .arg(m_report.dueToday));
}

// No separate field holds the form: it is that of the grid's first letter, and empty when the grid
// is.
QString ProgressWindow::shownForm() const
{
    return m_grid->letters().isEmpty() ? QString() : m_grid->letters().front().form;
}

void ProgressWindow::showLettersOf(const QString &form)
{
    QList<LetterProgress> letters;
    for (const LetterProgress &letter : std::as_const(m_report.letters)) {
        if (letter.form == form)
            letters.append(letter);
    }
    m_grid->setLetters(std::move(letters));
    // The tab is brought in line with the grid here; unblocked, its signal would call this method
    // a second time.
    const QSignalBlocker quiet(m_formTabs);
    m_formTabs->setCurrentIndex(int(m_forms.indexOf(form)));
}

void ProgressWindow::fitToScreen()
{
    // A dialog opens on its main window's screen.
    const QRect free = (parentWidget() ? parentWidget()->screen() : screen())->availableGeometry();
    const QSize room = free.size().shrunkBy(usualWindowFrame);
    // The screen's limit is applied last, so it wins even over the layout's minimum size.
    const QSize size = sizeHint().expandedTo(minimumSizeHint()).boundedTo(room);
    resize(size);
    const QSize outer = size.grownBy(usualWindowFrame);
    // Centres the window with its frame: 1000 pixels in a free width of 1366 start 183 from the
    // left. The maximum keeps the top left corner on the screen should the frame be larger than
    // the free area.
    const QPoint topLeft(std::max(free.left(), free.left() + (free.width() - outer.width()) / 2),
        std::max(free.top(), free.top() + (free.height() - outer.height()) / 2));
    move(topLeft); // before the window exists its position is that of its frame
}

void ProgressWindow::setVisible(bool visible)
{
    // Fitted before the window first exists, so that the window manager places the frame where it fits.
    if (visible && !m_fitted) {
        // Set once, so showing the window again keeps the size and place the user gave it.
        m_fitted = true;
        fitToScreen();
    }
    QDialog::setVisible(visible);
}

void ProgressWindow::exportReport()
{
    if (m_choosePath) {
        exportChosen(m_choosePath(this));
        return;
    }
    // No box of this window is modal or runs an event loop of its own: closing the main window ends the
    // program whatever is open.
    if (!m_saveDialog) {
        const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        m_saveDialog = new QFileDialog(this, tr("İlerlemeyi dışa aktar"), documents.filePath(tr("elifba-ilerleme.csv")),
            tr("CSV tablosu (*.csv)"));
        m_saveDialog->setAcceptMode(QFileDialog::AcceptSave);
        m_saveDialog->setOption(QFileDialog::DontConfirmOverwrite); // its question would be modal: asked below
        m_saveDialog->setWindowModality(Qt::NonModal);
        // The dialog is destroyed on closing, which clears the QPointer; the next export then
        // builds a new one, while a click during an open dialog only brings that one forward.
        m_saveDialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_saveDialog, &QFileDialog::fileSelected, this, &ProgressWindow::exportChosen);
    }
    m_saveDialog->show();
    m_saveDialog->raise();
    m_saveDialog->activateWindow();
}

void ProgressWindow::exportChosen(const QString &path)
{
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        exportTo(path);
        return;
    }
    // The path is captured by value because the answer comes after this function has returned.
    ask(tr("Dışa aktar"), tr("%1 zaten var. Üzerine yazılsın mı?").arg(QDir::toNativeSeparators(path)),
        tr("Üzerine yaz"), [this, path] { exportTo(path); });
}

void ProgressWindow::exportTo(const QString &path)
{
    // Writes the report the window holds at this moment. If the table fails, the answers are not
    // tried.
    const FileWrite written = writeProgressCsv(m_report, path);
    if (!written) {
        runtime::showNotice(
            this, tr("İlerleme %1 dosyasına yazılamadı: %2").arg(QDir::toNativeSeparators(path), written.cause));
        return;
    }
    // Every answer, for a teacher who wants them or for fitting the model again, beside the table.
    const QString answers = answersCsvPath(path);
    if (m_report.answers.isEmpty())
        return;
    const FileWrite answersWritten = writeAnswersCsv(m_report.answers, answers);
    if (!answersWritten)
        runtime::showNotice(this,
            tr("Cevaplar %1 dosyasına yazılamadı: %2").arg(QDir::toNativeSeparators(answers), answersWritten.cause));
}

void ProgressWindow::askToReset()
{
    ask(tr("Sıfırla"), tr("Bütün ilerleme silinsin mi? Bu geri alınamaz."), tr("Sil"), [this] { forget(); });
}

void ProgressWindow::ask(
    const QString &title, const QString &question, const QString &yesText, std::function<void()> yes)
{
    // Closing the earlier question does not run its action, which needs a click on its own yes
    // button.
    if (m_question) // one question at a time; a second click shows the one asked
        m_question->close();
    // Buttons of our own, so that they speak Turkish whatever translations Qt has, and "no" is the default.
    m_question = new QMessageBox(QMessageBox::Question, title, question, QMessageBox::NoButton, this);
    m_question->setObjectName(QStringLiteral("Question"));
    m_question->setWindowModality(Qt::NonModal);
    m_question->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *yesButton = m_question->addButton(yesText, QMessageBox::DestructiveRole);
    QPushButton *no = m_question->addButton(tr("Vazgeç"), QMessageBox::RejectRole);
    // Return and Escape both lead to "Vazgeç", so a key pressed by habit deletes or overwrites
    // nothing.
    m_question->setDefaultButton(no);
    m_question->setEscapeButton(no);
    // The yes button is known by its pointer, and any other button does nothing. The action is
    // moved into the handler, as it must outlive this call.
    connect(m_question, &QMessageBox::buttonClicked, this, [yesButton, yes = std::move(yes)](QAbstractButton *clicked) {
        if (clicked == yesButton)
            yes();
    });
    m_question->show();
}

void ProgressWindow::forget()
{
    // The order matters: the report is fetched only after the reset, so the window shows the
    // emptied state.
    m_resetLearning();
    setReport(m_reload());
}
