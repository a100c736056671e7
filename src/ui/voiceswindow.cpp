// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "voiceswindow.h"

#include "media/multimedia.h"
#include "media/voicerecorder.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

namespace {

// Runs a table of names in which each row can be heard, recorded or put back to its original, and
// the whole set exported or imported. A take goes from record through the recorder to finishTake,
// which prepares it, saves it and rereads the row; abandonTake, a Close event or the destructor
// drops it unsaved. They share m_recording, which is empty or holds the one row whose take is
// under way; the buttons, the meter and the keys all go by it. While the window is in use, a
// change to it must be followed by refreshButtons, or the rows keep their old buttons.
QString translated(const char *text)
{
    return QCoreApplication::translate("Sesler", text);
}

// Dinle's own alias: hearing a name here leaves the drill's recording alone.
const QString listenAlias = QStringLiteral("SesDinle");

} // namespace

// The table is built from setup.rows before setup is moved into m_setup. This holds because the
// class declares m_controls before m_setup, and members are initialised in that order; swapped,
// the table would be built from moved-from rows. As a child of the window, this object is deleted
// with it.
VoicesWindow::VoicesWindow(QWidget *window, VoicesSetup setup)
    : QObject(window)
    , m_controls(buildVoicesLayout(window, setup.rows))
    , m_setup(std::move(setup))
{
    // The lambdas keep the row by number, so a name must keep the same place in m_controls.rows
    // and m_setup.rows as long as the window lives.
    for (int row = 0; row < int(m_controls.rows.size()); ++row) {
        const VoicesControls::Row &buttons = m_controls.rows[std::size_t(row)];
        connect(buttons.listen, &QPushButton::clicked, this, [this, row] { listen(row); });
        connect(buttons.record, &QPushButton::clicked, this, [this, row] { record(row); });
        connect(buttons.original, &QPushButton::clicked, this, [this, row] { restoreOriginal(row); });
        refreshRow(row);
    }
    // The marks are written only now: the column takes their width.
    m_controls.table->resizeColumnToContents(VoicesControls::Voice);
    connect(m_controls.exportButton, &QPushButton::clicked, this, [this] { chooseFolder(true); });
    connect(m_controls.importButton, &QPushButton::clicked, this, [this] { chooseFolder(false); });
    // A filter sees an event before its object does: the table's is there for the keys, the
    // window's for Close.
    m_controls.table->installEventFilter(this);
    window->installEventFilter(this);
    // Connected before checkInput is called below, so its answer is not missed even if it comes at
    // once. m_setup keeps ownership of the recorder.
    VoiceRecorder *recorder = m_setup.recorder.get();
    connect(recorder, &VoiceRecorder::inputChecked, this, &VoicesWindow::inputChecked);
    connect(recorder, &VoiceRecorder::level, this, &VoicesWindow::showLevel);
    connect(
        recorder, &VoiceRecorder::limitReached, this, [this] { finishTake(translated("Bir dakikada durduruldu.")); });
    connect(recorder, &VoiceRecorder::failed, this, [this](const QString &reason) { abandonTake(reason); });
    // Until inputChecked is called, this leaves every Kaydet disabled, with the searching text as
    // its tooltip.
    refreshButtons();
    recorder->checkInput();
}

// A Close event has already emptied m_recording; this serves a window deleted without one, as when
// its parent is destroyed. The recorder is still alive here, since members are destroyed after the
// body has run.
VoicesWindow::~VoicesWindow()
{
    // Closing mid-take keeps the old recording: nothing of the take was written.
    if (m_recording)
        m_setup.recorder->cancel();
}

// Buttons, keys and outside callers all come through here, so it checks for itself what a disabled
// button would have stopped. With row 2 under way, record(2) ends the take and record(5) does
// nothing.
void VoicesWindow::record(int row)
{
    // The keys pass the table's current row, which is -1 when there is none.
    if (row < 0 || row >= int(m_controls.rows.size()))
        return;
    if (m_recording) {
        if (*m_recording == row)
            finishTake({});
        return; // another row's take is under way: its own Kaydet ends it
    }
    if (!m_inputKnown || !m_unavailable.isEmpty())
        return;
    // Minus infinity lies below any level, so the too-loud warning can appear afresh in each take.
    m_takePeakDb = -HUGE_VAL;
    if (!m_setup.recorder->start())
        return; // failed said why
    // Set once start has succeeded, so that no row is left marked as recording when it fails.
    m_recording = row;
    setState(row, translated("Kaydediliyor… bitince yeniden Kaydet'e basın."));
    refreshButtons();
}

// Ends a take stopped by Kaydet, with an empty note, or by the recorder's limit, with a note
// saying so. The store is not touched before save, so a silent take leaves the old recording as it
// was.
void VoicesWindow::finishTake(const QString &note)
{
    if (!m_recording)
        return;
    const int row = *m_recording;
    // Emptied before the recorder stops: showLevel then ignores a level that still arrives, and
    // the meter stays at its floor.
    m_recording.reset();
    m_controls.meter->setValue(meterFloorDb);
    const std::optional<voice::Take> raw = m_setup.recorder->stop();
    refreshButtons();
    const QString name = m_setup.rows[std::size_t(row)].name;
    // Getting no take counts as a silent one, so both end in the same message below.
    const voice::Prepared prepared = raw
        ? voice::prepareTake(*raw, m_setup.targetDb)
        : voice::Prepared { .silent = true, .quiet = false, .clipped = false, .take = {} };
    if (prepared.silent) {
        setState(row, translated("Ses duyulmadı; eski kayıt duruyor."));
        return;
    }
    // save gives an empty string on success and the reason otherwise.
    if (const QString error = m_setup.voices.save(name, prepared.take); !error.isEmpty()) {
        setState(row, translated("Kaydedilemedi; eski kayıt duruyor."));
        tellWriteFailure(error);
        return;
    }
    QStringList notes;
    if (!note.isEmpty())
        notes.append(note);
    // Too loud goes before too quiet, so at most one piece of advice is given.
    if (prepared.clipped)
        notes.append(translated("Ses çok yüksekti ve bozuldu: biraz uzaktan konuşun."));
    else if (prepared.quiet)
        notes.append(translated("Ses çok kısıktı: mikrofona yakın konuşun."));
    // Put in front of the notes gathered above: a clipped take stopped by the limit reads saved,
    // stopped, too loud. The length has one decimal and the Turkish comma, so 2.34 seconds reads
    // 2,3.
    notes.prepend(
        translated("Kaydedildi (%1 sn).").arg(QLocale(QLocale::Turkish).toString(prepared.take.seconds(), 'f', 1)));
    setState(row, notes.join(u' '));
    // refreshButtons read the store before the save; the row's mark and its original button need
    // the state after it.
    refreshRow(row);
}

// Serves failures with and without a take. Without one, as when start fails, the reason goes to
// the selected row, and setState drops it if no row is selected.
void VoicesWindow::abandonTake(const QString &reason)
{
    if (!m_recording) {
        setState(m_controls.table->currentRow(), reason);
        return;
    }
    const int row = *m_recording;
    m_recording.reset();
    m_setup.recorder->cancel();
    m_controls.meter->setValue(meterFloorDb);
    setState(row, reason + u' ' + translated("Eski kayıt duruyor."));
    refreshButtons();
}

void VoicesWindow::showLevel(double peakDb, double)
{
    if (!m_recording)
        return;
    // Clamped before rounding, so that even minus infinity becomes a valid meter value, -60. In
    // the same way -75.2 shows as -60, and -12.6 is rounded to -13.
    m_controls.meter->setValue(int(std::lround(std::clamp(peakDb, double(meterFloorDb), 0.0))));
    // Written once a take, at the first level to reach clippingDb. m_takePeakDb must still hold
    // the peak of the earlier levels here, so it is raised after this test.
    if (peakDb >= voice::clippingDb && m_takePeakDb < voice::clippingDb)
        setState(*m_recording, translated("Kaydediliyor… ses çok yüksek: biraz uzaktan konuşun."));
    m_takePeakDb = std::max(m_takePeakDb, peakDb);
}

void VoicesWindow::inputChecked(const QString &unavailable)
{
    m_inputKnown = true;
    m_unavailable = unavailable;
    refreshButtons();
}

void VoicesWindow::listen(int row)
{
    if (row < 0 || row >= int(m_controls.rows.size()) || !m_setup.multimedia)
        return;
    // Asked for at each click, since a save, a restore or an import can change the file a name
    // plays.
    const QString path = m_setup.playedRecording(m_setup.rows[std::size_t(row)].name);
    // The alias must be free before the open. On the first click nothing is open under it and the
    // close has nothing to do, so its result is not looked at. The quotes keep a path with spaces
    // in one piece.
    m_setup.multimedia->sendString(u"close " + listenAlias);
    m_setup.multimedia->sendString(u"open \"" + path + u"\" alias " + listenAlias);
    m_setup.multimedia->sendString(u"play " + listenAlias);
}

void VoicesWindow::restoreOriginal(int row)
{
    // An empty m_recording equals no row, so the last test refuses just the row being recorded.
    if (row < 0 || row >= int(m_controls.rows.size()) || m_recording == row)
        return;
    if (const QString error = m_setup.voices.restore(m_setup.rows[std::size_t(row)].name); !error.isEmpty()) {
        tellWriteFailure(error);
        return;
    }
    setState(row, translated("Asıl sese dönüldü."));
    refreshRow(row);
}

QStringList namesOf(const std::vector<VoiceRowText> &rows)
{
    QStringList names;
    for (const VoiceRowText &row : rows)
        names.append(row.name);
    return names;
}

void VoicesWindow::exportTo(const QString &folder)
{
    const UserVoices::Transfer done = m_setup.voices.exportTo(folder, namesOf(m_setup.rows));
    if (!done.error.isEmpty()) {
        tell(done.error);
        return;
    }
    // The folder and the names go into one arg call, which fills both places in a single pass: a
    // %3 within a folder's name is then kept as text.
    QString message = done.taken.isEmpty()
        ? translated("Dışa aktarılacak kendi kaydınız yok.")
        : translated("%1 kayıt %2 klasörüne yazıldı: %3.")
              .arg(done.taken.size())
              .arg(QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("sesler"))), done.taken.join(u", "));
    if (!done.left.isEmpty())
        message += u' ' + translated("Alınmayanlar: %1.").arg(done.left.join(u", "));
    tell(message);
}

void VoicesWindow::importFrom(const QString &folder)
{
    const UserVoices::Transfer done = m_setup.voices.importFrom(folder, namesOf(m_setup.rows));
    // Reread before the error is looked at, so the marks match the store even after an import that
    // failed.
    for (int row = 0; row < int(m_controls.rows.size()); ++row)
        refreshRow(row);
    if (!done.error.isEmpty()) {
        tell(done.error);
        return;
    }
    QString message = done.taken.isEmpty()
        ? translated("Hiçbir kayıt alınmadı.")
        : translated("Alınanlar (%1): %2.").arg(done.taken.size()).arg(done.taken.join(u", "));
    if (!done.left.isEmpty())
        message += u' ' + translated("Bırakılanlar: %1.").arg(done.left.join(u"; "));
    tell(message);
}

void VoicesWindow::chooseFolder(bool forExport)
{
    // Opened without waiting: the drill and the window go on while the teacher chooses.
    auto *dialog = new QFileDialog(m_controls.window,
        forExport ? translated("Seslerin yazılacağı klasör") : translated("Alınacak sesler klasörü"));
    dialog->setObjectName(forExport ? QStringLiteral("VoicesExportDialog") : QStringLiteral("VoicesImportDialog"));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A cancelled dialog selects nothing, so nothing happens. With this as the context, the
    // connection ends if this object is deleted before the dialog.
    connect(dialog, &QFileDialog::fileSelected, this, [this, forExport](const QString &folder) {
        if (forExport)
            exportTo(folder);
        else
            importFrom(folder);
    });
    dialog->open();
}

QString VoicesWindow::voiceText(int row) const
{
    // The row must be one of the table's: item gives null outside it.
    return m_controls.table->item(row, VoicesControls::Voice)->text();
}

QString VoicesWindow::stateText(int row) const
{
    return m_controls.table->item(row, VoicesControls::State)->text();
}

// The keys acted on are consumed by returning true, so the table does not handle them as well.
// Close is passed on, and the window still closes.
bool VoicesWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_controls.table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            // A take under way ends on its own row whatever is selected since.
            record(m_recording.value_or(m_controls.table->currentRow()));
            return true;
        }
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            restoreOriginal(m_controls.table->currentRow());
            return true;
        }
    }
    if (watched == m_controls.window && event->type() == QEvent::Close && m_recording) {
        // Closed mid-take: the take is dropped, and the old recording stays.
        m_recording.reset();
        m_setup.recorder->cancel();
        m_controls.meter->setValue(meterFloorDb);
        refreshButtons();
    }
    return QObject::eventFilter(watched, event);
}

// Takes its answer from the store, so it must run again after a save, a restore or an import.
// Unlike setState it does not check the row, which must be valid.
void VoicesWindow::refreshRow(int row)
{
    const bool own = m_setup.voices.hasOwn(m_setup.rows[std::size_t(row)].name);
    m_controls.table->item(row, VoicesControls::Voice)
        ->setText(own ? translated("Sizin sesiniz") : translated("Asıl ses"));
    m_controls.rows[std::size_t(row)].original->setEnabled(own && m_recording != row);
}

void VoicesWindow::refreshButtons()
{
    const QString reason = !m_inputKnown ? translated("Ses girişi aranıyor…") : m_unavailable;
    for (int row = 0; row < int(m_controls.rows.size()); ++row) {
        QPushButton *record = m_controls.rows[std::size_t(row)].record;
        const bool recordingHere = m_recording == row;
        record->setText(recordingHere ? translated("Durdur") : translated("Kaydet"));
        // With no take under way every Kaydet can be pressed, provided the input is usable. While
        // row 2 records, row 2 alone stays enabled, as its button now stops the take.
        record->setEnabled(reason.isEmpty() && (!m_recording || recordingHere));
        record->setToolTip(reason);
        refreshRow(row);
    }
}

void VoicesWindow::setState(int row, const QString &text)
{
    // Callers may pass the table's current row, which is -1 when nothing is selected; the text is
    // then dropped.
    if (row >= 0 && row < int(m_controls.rows.size()))
        m_controls.table->item(row, VoicesControls::State)->setText(text);
}

void VoicesWindow::tell(const QString &message)
{
    if (m_setup.notice)
        m_setup.notice(m_controls.window, message);
}

void VoicesWindow::tellWriteFailure(const QString &message)
{
    // Told once a window: the row says it for every later take.
    if (std::exchange(m_writeFailureTold, true))
        return;
    tell(message);
}

VoicesWindow *openVoicesWindow(QWidget *parent, VoicesSetup setup)
{
    auto *window = new QDialog(parent);
    window->setObjectName(QStringLiteral("VoicesWindow"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(false);
    // Owned by the dialog, which deletes itself on closing. A caller that keeps the returned
    // pointer longer needs a guarded one, such as QPointer.
    auto *voices = new VoicesWindow(window, std::move(setup));
    window->show();
    return voices;
}
