// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1.h"

#include "content/assetpaths.h"
#include "content/letters.h"
#include "content/wordchoices.h"
#include "media/homepage.h"
#include "media/multimedia.h"
#include "runtime/appfolder.h"
#include "runtime/failure.h"
#include "runtime/notice.h"
#include "runtime/picturebox.h"
#include "runtime/randomsource.h"
#include "ui/choicemenu.h"
#include "ui/wordfont.h"

#include <QLabel>
#include <QMenu>
#include <QTimer>

#include <cfenv>
#include <cmath>
#include <limits>

using namespace std::chrono_literals;

namespace {

constexpr auto pollInterval = 10ms;
// The word read in the centre label: larger than a letter's name, as a reader's print is.
constexpr double wordPoints = 27;

// The drill's integer arithmetic is signed 16-bit; a result outside it is the overflow failure.
std::int16_t checked16(long long value)
{
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        throw Failure(QStringLiteral("Taşma (overflow)."));
    return static_cast<std::int16_t>(value);
}

void checkFloatingPoint()
{
    if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW))
        throw Failure(QStringLiteral("Kayan nokta hatası."));
}

// A number as the turn cells hold it: one blank in place of the absent sign, then the digits.
QString leadingBlankText(int value)
{
    return u' ' + QString::number(value);
}

// One added to a count caption of plain digits.
QString plusOne(const QString &count)
{
    bool ok = false;
    const double value = count.toDouble(&ok);
    if (!ok)
        throw Failure(QStringLiteral("Tür uyuşmazlığı: \"%1\" bir sayı değil.").arg(count));
    std::feclearexcept(FE_ALL_EXCEPT);
    const double sum = value + 1;
    checkFloatingPoint();
    return QString::number(sum, 'f', 0);
}

} // namespace

Form1::Form1(RandomSource &random, MultimediaCommands &multimedia, Browser &browser, DrillChoice choice)
    : m_controls(buildForm1Layout())
    , m_random(random)
    , m_multimedia(multimedia)
    , m_browser(browser)
    , m_choice(choice)
    , m_turnForm(fixedForm(choice.forms).value_or(LetterForm::Alone))
    , m_shownForm(m_turnForm)
    , Label1(m_controls.Label1->text(), m_controls.Label1)
    , Label2(m_controls.Label2->text(), m_controls.Label2)
    , Label3(m_controls.Label3->text(), m_controls.Label3)
    , Label6(m_controls.Label6->text(), m_controls.Label6)
    , Timer1(pollInterval, false)
    , m_slots { {
          { &Text7, m_controls.Image1, QStringLiteral(" 1") },
          { &Text5, m_controls.Image2, QStringLiteral(" 2") },
          { &Text10, m_controls.Image3, QStringLiteral(" 3") },
          { &Text9, m_controls.Image4, QStringLiteral(" 4") },
      } }
    , m_label1Design(Label1.text())
    , m_label1Points(m_controls.Label1->fontPoints())
{
    window().onLoad([this] { Form_Load(); });
    window().onUnload([this] { Form_Unload(); });
    Text2.onChange([this] { Text2_Change(); });
    harf.onChange([this] { harf_Change(); });
    Label1.onChange([this] { Label1_Change(); });
    Timer1.onTick([this] { Timer1_Timer(); });
    for (const SlotBinding &slot : m_slots) {
        slot.cell->onChange([this, &slot] { slotCell_Change(slot); });
        slot.picture->onClick([this, &slot] { Image_Click(slot); });
    }
    m_controls.Label1->onClick([this] { Label1_Click(); });
    m_controls.Image5->onClick([this] { Image5_Click(); });
    m_controls.Image7->onClick([this] { Image7_Click(); });
    m_controls.Menu1->onClick([this] { Menu1_Click(); });
    m_controls.Label9->setText(formCaption(m_turnForm));
}

Form1::~Form1() = default;

void Form1::Form_Load()
{
    DealQuestion();
    // The poll starts with the loaded window; its first tick comes after the first turn is complete.
    Timer1.setEnabled(true);
}

void Form1::Form_Unload()
{
    // The answer that waits for its write is written now, before the windows go, whatever else is open.
    if (m_learning)
        m_learningServices.store().writePending();
    runtime::endProgram(0);
}

std::int16_t Form1::Rand(std::int16_t low, std::int16_t high)
{
    const float r = m_random.nextSingle(); // drawn before the arguments are looked at
    const std::int16_t span = checked16(static_cast<long long>(high) - low);
    const std::int16_t size = checked16(static_cast<long long>(span) + 1);
    std::feclearexcept(FE_ALL_EXCEPT);
    const double product = static_cast<double>(static_cast<float>(size)) * static_cast<double>(r);
    checkFloatingPoint();
    const double value = std::floor(product) + static_cast<double>(static_cast<float>(low));
    checkFloatingPoint();
    return checked16(std::llrint(value)); // already whole: nearest-even rounding changes nothing
}

void Form1::DealQuestion()
{
    // In learning mode a word drill deals the words whose letters are known; until there is one, the
    // letters are dealt (in learning mode too), which bring the words in.
    std::optional<WordDrill> kind = m_choice.words;
    const Word *learnt = nullptr;
    if (WordLearningSession *session = kind ? wordLearningSession() : nullptr) {
        learnt = session->next();
        if (!learnt)
            kind.reset();
    }
    if (kind != m_wordDrill)
        enterWordDrill(kind);
    if (m_wordDrill) {
        dealWordTurn(learnt);
        if (learnt)
            m_wordLearning->shown();
        return;
    }
    if (LearningSession *session = learningSession()) {
        dealLearningTurn(*session);
        return;
    }
    drawTurnForm();
    m_random.reseedFromClock();
    const std::int16_t lastRow = checked16(static_cast<long long>(m_choice.letterSet->rows.size()) - 1);
    const std::int16_t question = checked16(static_cast<long long>(Rand(0, lastRow)) + 1);
    Text2.setText(leadingBlankText(question));
    showTurnForm();
    m_random.reseedFromClock();
    const std::int16_t slot = checked16(static_cast<long long>(Rand(0, 3)) + 1);
    harf.setText(leadingBlankText(slot));
}

WordLearningSession *Form1::wordLearningSession()
{
    if (!m_choice.words || !m_choice.learning || !m_learningServices.clock || !m_learningServices.store)
        return nullptr;
    if (!m_wordLearning) {
        m_wordLearning = std::make_unique<WordLearningSession>(
            m_learningServices.store(), *m_learningServices.clock, *m_choice.words, m_learningServices.seed);
    }
    return m_wordLearning.get();
}

LearningSession *Form1::learningSession()
{
    if (m_wordDrill || !m_choice.learning || !m_learningServices.clock || !m_learningServices.store)
        return nullptr;
    if (!m_learning) {
        m_learning = std::make_unique<LearningSession>(m_learningServices.store(), *m_learningServices.clock,
            *m_choice.letterSet, m_choice.forms, m_learningServices.seed);
    }
    return m_learning.get();
}

void Form1::dealLearningTurn(LearningSession &session)
{
    // The scheduler's choice in place of the two draws (and the form's, for mixed forms); the cells are
    // written as ever, the question before the slot.
    showDayDone(session.dayDone()); // asked before the turn, which is then dealt ahead of time
    const LearningSession::Deal deal = session.next();
    m_turnForm = deal.form;
    Text2.setText(deal.key);
    showTurnForm();
    harf.setText(leadingBlankText(deal.slot));
    session.shown();
}

QString Form1::dayDoneText()
{
    return QStringLiteral("Bugünlük bu kadar; dilerseniz devam edebilirsiniz.");
}

void Form1::showDayDone(bool done)
{
    FormLabel &line = *m_controls.Label10;
    line.setText(done ? dayDoneText() : QString());
    line.setVisible(done);
}

void Form1::markAnswers(const SlotBinding &right, const SlotBinding &clicked)
{
    // Both pictures of the mix-up: the right one, and the one clicked instead.
    m_marked = right.picture;
    m_clickedInstead = clicked.picture;
    m_clickedInstead->setMark(PictureBox::Mark::ClickedInstead);
    m_marked->setMark(PictureBox::Mark::RightAnswer);
    Label1_Change(); // the name again, with the right picture before the learner's eyes
    const int generation = ++m_markGeneration;
    QTimer::singleShot(markDuration, &window(), [this, generation] {
        if (generation != m_markGeneration)
            return; // the mark was ended by another turn
        runtime::runHandler([this] {
            endMark();
            DealQuestion();
        });
    });
}

void Form1::endMark()
{
    for (PictureBox *picture : { m_marked, m_clickedInstead }) {
        if (picture)
            picture->setMark(PictureBox::Mark::None);
    }
    m_marked = nullptr;
    m_clickedInstead = nullptr;
    ++m_markGeneration;
}

void Form1::showProgress()
{
    if (m_learningServices.showProgress && m_learningServices.store)
        m_learningServices.showProgress(m_learningServices.store(), m_choice);
}

void Form1::showVoices()
{
    if (m_openVoices)
        m_openVoices(m_choice);
}

void Form1::Text2_Change()
{
    if (m_wordDrill) {
        wordText2_Change();
        return;
    }
    const Question *row = findQuestion(*m_choice.letterSet, Text2.text());
    if (!row)
        return;
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        m_slots[i].cell->setText(row->names[i].toString());
}

void Form1::slotCell_Change(const SlotBinding &slot)
{
    if (m_wordDrill) {
        drawWordChoice(slot);
        return;
    }
    slot.picture->loadPicture(assets::letterPicturePath(runtime::applicationFolder(), slot.cell->text(), m_turnForm));
}

void Form1::drawTurnForm()
{
    // Only a mixed choice draws: every other drill keeps the draws of a turn as they have always been.
    if (m_choice.forms != FormChoice::Mixed)
        return;
    m_random.reseedFromClock();
    constexpr auto lastForm = static_cast<std::int16_t>(letterForms.size() - 1);
    m_turnForm = letterForms[static_cast<std::size_t>(Rand(0, lastForm))];
}

void Form1::showTurnForm()
{
    // A slot whose name stayed from the last turn shows it in this turn's form too; the others have
    // just been loaded in it.
    if (m_turnForm == m_shownForm)
        return;
    m_shownForm = m_turnForm;
    const QString folder = runtime::applicationFolder();
    for (const SlotBinding &slot : m_slots) {
        const QString path = assets::letterPicturePath(folder, slot.cell->text(), m_turnForm);
        if (slot.picture->picturePath() != path && findLetter(slot.cell->text()))
            slot.picture->loadPicture(path);
    }
    m_controls.Label9->setText(formCaption(m_turnForm));
}

void Form1::setChoice(DrillChoice choice)
{
    endMark();
    m_learning.reset(); // learning mode starts over on the new set and forms, with what the store knows
    showDayDone(false); // until learning mode deals by the new choice and says so again
    m_wordLearning.reset();
    m_choice = choice;
    m_turnForm = fixedForm(choice.forms).value_or(m_turnForm);
    DealQuestion();
}

void Form1::copyCorrectName()
{
    if (m_wordDrill) {
        if (m_word)
            Label1.setText(wordPrompt());
        return;
    }
    // Four separate tests, harf read anew before each: at most one matches, and none for other texts.
    for (const SlotBinding &slot : m_slots) {
        if (harf.text() == slot.ownSlot)
            Label1.setText(slot.cell->text());
    }
}

void Form1::harf_Change()
{
    if (m_wordDrill)
        layWordSlots();
    copyCorrectName();
}

void Form1::Timer1_Timer()
{
    copyCorrectName();
}

void Form1::Label1_Change()
{
    QString path;
    if (m_wordDrill) {
        // The word or reading asked, for a screen reader; only a reading is heard, a word read is not told.
        m_controls.Label1->setAccessibleName(Label1.text());
        if (*m_wordDrill == WordDrill::Read || !m_word)
            return;
        path = assets::wordRecordingPath(runtime::applicationFolder(), spokenForm(*m_word));
    } else {
        path = assets::findLetterRecording(runtime::applicationFolder(), assets::userRecordingFolder(), Label1.text());
    }
    m_multimedia.sendString(QStringLiteral("close Yenises"));
    m_multimedia.sendString(u"open \"" + path + u"\" alias YeniSes");
    m_multimedia.sendString(QStringLiteral("play YeniSes"));
}

QString Form1::wordDrillProblem() const
{
    return wordFont(assets::wordFontPath(runtime::applicationFolder())).problem;
}

void Form1::enterWordDrill(std::optional<WordDrill> drill)
{
    if (drill) {
        const WordFont font = wordFont(assets::wordFontPath(runtime::applicationFolder()));
        if (!font.usable()) {
            // A kept choice or the command line asked for words the drill cannot draw: the letters go on.
            // Told once the turn is dealt: a notice's box waits for the learner, the deal does not.
            if (!std::exchange(m_toldWordFont, true)) {
                QTimer::singleShot(0, &window(), [this, problem = font.problem] {
                    runtime::runHandler([this, &problem] { runtime::showNotice(&window(), problem); });
                });
            }
            m_choice.words.reset();
            drill.reset();
        } else {
            m_wordFamily = font.family;
        }
    }
    if (drill == m_wordDrill)
        return;
    // The cells are emptied under the word drill's handlers, which take an empty text as no choice.
    if (m_wordDrill)
        clearTurnCells();
    m_wordDrill = drill;
    FormLabel &centre = *m_controls.Label1;
    if (m_wordDrill) {
        clearTurnCells();
        m_controls.Label9->setText(QString());
        showDayDone(false); // told of the letters' turns alone
        const bool reading = *m_wordDrill == WordDrill::Read;
        centre.setFontFamily(reading ? m_wordFamily : QString());
        centre.setFontPoints(reading ? wordPoints : m_label1Points);
    } else {
        centre.setFontFamily(QString());
        centre.setFontPoints(m_label1Points);
        centre.setAccessibleName(QString());
        for (const SlotBinding &slot : m_slots)
            slot.picture->setAccessibleName(QString());
        m_shownForm = m_turnForm;
        m_controls.Label9->setText(formCaption(m_turnForm));
    }
}

void Form1::clearTurnCells()
{
    Text2.setText(QString());
    for (const SlotBinding &slot : m_slots)
        slot.cell->setText(QString());
    m_word = nullptr;
}

void Form1::dealWordTurn(const Word *word)
{
    // As a letter turn: the question's number into Text2 (drawn, or learning mode's word), then the asked
    // slot into harf, drawn.
    const auto words = allWords();
    if (word) {
        Text2.setText(leadingBlankText(static_cast<int>(word - words.data()) + 1));
    } else {
        m_random.reseedFromClock();
        const std::int16_t lastWord = checked16(static_cast<long long>(words.size()) - 1);
        const std::int16_t question = checked16(static_cast<long long>(Rand(0, lastWord)) + 1);
        Text2.setText(leadingBlankText(question));
    }
    m_random.reseedFromClock();
    const std::int16_t slot = checked16(static_cast<long long>(Rand(0, 3)) + 1);
    harf.setText(leadingBlankText(slot));
}

void Form1::wordText2_Change()
{
    m_word = nullptr;
    const QString &key = Text2.text();
    bool ok = false;
    const int number = key.startsWith(u' ') ? key.mid(1).toInt(&ok) : 0;
    const auto words = allWords();
    if (!ok || number < 1 || number > static_cast<int>(words.size()) || key != leadingBlankText(number))
        return;
    m_word = &words[static_cast<std::size_t>(number - 1)];
    const DrawBelow draw = [this](int count) { return Rand(0, checked16(count - 1)); };
    m_wrongChoices
        = *m_wordDrill == WordDrill::Read ? wrongReadings(*m_word, words, draw) : wrongSpellings(*m_word, words, draw);
    layWordSlots();
    copyCorrectName(); // the prompt is the word's, whichever slot is asked
}

void Form1::layWordSlots()
{
    if (!m_word)
        return;
    // The right choice in the asked slot (the first while none is asked yet), the wrong ones in the others.
    std::size_t right = 0;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        if (harf.text() == m_slots[i].ownSlot)
            right = i;
    }
    const QString answer = (*m_wordDrill == WordDrill::Read ? m_word->reading : m_word->spelling).toString();
    qsizetype wrong = 0;
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        m_slots[i].cell->setText(i == right ? answer : m_wrongChoices.value(wrong++));
}

void Form1::drawWordChoice(const SlotBinding &slot)
{
    PictureBox *box = slot.picture;
    const QString text = slot.cell->text();
    const bool spelling = *m_wordDrill == WordDrill::Spell;
    const QFont font = spelling ? QFont(m_wordFamily) : readingFont(16);
    const double em = spelling ? spellingEmShare : readingEmShare;
    const auto draw
        = [box, text, font, em] { return drawWordPicture(text, font, em, box->size(), box->devicePixelRatioF()); };
    box->setPicture(draw(), draw);
    box->setAccessibleName(text);
}

QString Form1::wordPrompt() const
{
    return (*m_wordDrill == WordDrill::Read ? m_word->spelling : m_word->reading).toString();
}

void Form1::Label1_Click()
{
    // Hears the name again: the very commands of a change, so the recording starts from its beginning.
    if (Label1.text() == m_label1Design || isMarking())
        return; // no turn yet, no name to hear; or it is being heard with the right picture marked
    Label1_Change();
}

void Form1::Image_Click(const SlotBinding &slot)
{
    if (isMarking())
        return; // the right answer is being shown: clicks and keys wait for the next turn
    Text3.setText(QStringLiteral("1"));
    const QString folder = runtime::applicationFolder();
    const bool right = harf.text() == slot.ownSlot;
    // Made only in learning mode, dropped with every new choice; the word drill's while words are dealt.
    LearningSession *letters = m_wordDrill ? nullptr : m_learning.get();
    WordLearningSession *words = m_wordDrill ? m_wordLearning.get() : nullptr;
    const bool session = letters || words;
    if (letters)
        letters->answered(right);
    if (words)
        words->answered(right);
    if (session) {
        // Written once the outcome is on the screen: the answer's file work does not hold up its picture.
        ProgressStore *store = &m_learningServices.store(); // outlives the session, which a new choice replaces
        QTimer::singleShot(answerWriteDelay, &window(), [store] { store->writePending(); });
    }
    if (right) {
        Label2.setText(plusOne(Label2.text()));
        m_controls.Image6->loadPicture(assets::rightAnswerPicturePath(folder));
    } else {
        Label3.setText(plusOne(Label3.text()));
        m_controls.Image6->loadPicture(assets::wrongAnswerPicturePath(folder));
        if (session) {
            for (const SlotBinding &each : m_slots) {
                if (harf.text() == each.ownSlot)
                    markAnswers(each, slot);
            }
        }
    }
    if (!isMarking())
        DealQuestion();
    Text3.setText(QStringLiteral("0"));
}

void Form1::Image5_Click()
{
    if (isMarking())
        return;
    DealQuestion();
    if (Text3.text().toInt() == 0)
        Label6.setText(plusOne(Label6.text()));
}

void Form1::Image7_Click()
{
    const QString url = homePageUrl();
    OpenURL(url);
}

void Form1::Menu1_Click()
{
    QMenu *menu = buildChoiceMenu(
        &window(), m_choice,
        [this](DrillChoice choice) {
            // The menu's entries are not controls of the runtime: their handler is guarded as a click is.
            runtime::runHandler([this, choice] {
                if (choice == m_choice)
                    return;
                setChoice(choice);
                if (m_choiceMade)
                    m_choiceMade(choice);
            });
        },
        [this] { runtime::runHandler([this] { showProgress(); }); },
        m_openVoices ? std::function<void()>([this] { runtime::runHandler([this] { showVoices(); }); })
                     : std::function<void()>(),
        m_learning ? m_learning->dueToday() : -1, wordDrillProblem());
    const FormLabel *button = m_controls.Menu1;
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    // Opened by a key, the menu is ready for the arrow keys at once, on the entry the drill deals by.
    for (QAction *entry : menu->actions()) {
        if (entry->isChecked()) {
            menu->setActiveAction(entry);
            break;
        }
    }
}

void Form1::OpenURL(const QString &strURL)
{
    // A browser that will not start is shown, but the drill goes on: the counts are worth more than the link.
    if (!m_browser.open(strURL))
        runtime::showNotice(&window(), QStringLiteral("Tarayıcı açılamadı:\n%1").arg(strURL));
}
