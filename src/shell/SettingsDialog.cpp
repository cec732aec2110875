/*
 * Settings dialog that shows combo boxes, a typing-delay field and a voice and rate row, filled
 * from the settings store on construction. While filling, fill() also pushes some stored values
 * into the session state and the appearance. save() validates the delay, writes every option in a
 * single batch, and then runs applyStoredOptions, which re-reads the store and applies the values
 * to the session state, menu checks, appearance and the main window's answer reader. Choosing the
 * skin row opens a SkinPicker; the picked file is stored only when the whole dialog is saved.
 * backgroundChosen ignores activations while m_filling is set.
 */
#include "SettingsDialog.h"
#include "Placement.h"

#include "MainWindow.h"

#include "Appearance.h"
#include "MessageBox.h"
#include "SkinPicker.h"
#include "core/ConversationState.h"
#include "core/Services.h"
#include "core/Session.h"
#include "core/Speech.h"
#include "core/SettingsStore.h"
#include "core/Transcript.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

namespace {

const QStringList kYesNo{u"Ano"_s, u"Ne"_s};
const QStringList kKnowledge{u"Žádná"_s, u"Malá"_s, u"Průměrná"_s, u"Velká"_s, u"Génius"_s};
// Rows 0 to 3 stand for the stored background numbers 1 to 4. Row 4 (kSkinRow) stands for a skin
// file name stored in place of a number.
const QStringList kScreens{u"Original"_s, u"Oblaka - Poledne"_s, u"Oblaka - Večer"_s, u"Oblaka - Noc"_s, u"Skin"_s};
constexpr int kSkinRow = 4;

// The combo box is not editable, so its currentText is one of the items, or empty when nothing is
// selected.
QComboBox* makeCombo(QWidget* parent, const QString& name, const QStringList& items)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(items);
    combo->setEditable(false);
    return combo;
}

} // namespace

std::optional<int> parseTypingDelay(const QString& text)
{
    // Accepts an optional plus sign and an unsigned decimal, with surrounding whitespace allowed.
    // Minus signs, exponents and any other text fail.
    static const QRegularExpression number(uR"(^\s*\+?(\d+(\.\d*)?|\.\d+)\s*$)"_s);
    if (!number.match(text).hasMatch())
        return std::nullopt;
    const double value = text.trimmed().toDouble();
    // Rounds to the nearest whole number, halves away from zero. For example, " 12.6 " gives 13
    // and ".5" gives 1. Values above 32767, such as "40000", and values that are not finite are
    // rejected.
    const long rounded = std::lround(value);
    if (!std::isfinite(value) || rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<int>(rounded);
}

SettingsDialog::SettingsDialog(Core::Session& session, Core::Services& services, Appearance& appearance,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_session(session),
      m_services(services),
      m_appearance(appearance)
{
    setObjectName(u"nastaveni"_s);
    setWindowTitle(u"Nastavení"_s);
    // Application-modal and deleted on close, so the dialog lives only until it is saved or
    // cancelled.
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    centreWhenShown(this);

    auto* heading = new QLabel(u" Nastavení"_s, this);
    QFont headingFont(u"Verdana"_s, 14, QFont::Bold);
    heading->setFont(headingFont);
    setReadableLabelColor(heading, {0, 0, 128});

    m_saveTalk = makeCombo(this, u"saveTalk"_s, kYesNo);
    m_typeItNow = makeCombo(this, u"typeItNow"_s, kYesNo);
    for (QComboBox* c : {m_saveTalk, m_typeItNow})
        c->setToolTip(u"Jo nebo ne, nic těžkýho."_s);
    m_knowledge = makeCombo(this, u"knowledge"_s, kKnowledge);
    m_screen = makeCombo(this, u"screen"_s, kScreens);
    m_transparency = makeCombo(this, u"transparency"_s, kYesNo);
    // The combo box rows follow the order of Core::natureNames, the same order applyStoredOptions
    // uses for the nature menu checks.
    QStringList natures;
    for (const QString& name : Core::natureNames())
        natures << name;
    m_nature = makeCombo(this, u"nature"_s, natures);
    m_grammar = makeCombo(this, u"grammar"_s, kYesNo);
    m_understanding = makeCombo(this, u"understanding"_s, kYesNo);
    m_font = makeCombo(this, u"font"_s, {u"Tmavé"_s, u"Světlé"_s});
    m_rudeness = makeCombo(this, u"rudeness"_s, {u"Zakázat"_s, u"Povolit"_s});
    m_speed = new QLineEdit(this);
    m_speed->setObjectName(u"speed"_s);
    m_voice = new QComboBox(this);
    m_voice->setObjectName(u"voice"_s);
    m_voice->setAccessibleName(u"Hlas"_s);
    m_speechRate = new QSlider(Qt::Horizontal, this);
    m_speechRate->setObjectName(u"speechRate"_s);
    m_speechRate->setRange(-10, 10);
    m_speechRate->setPageStep(2);
    m_speechRate->setAccessibleName(u"Rychlost čtení"_s);
    m_speechRate->setToolTip(u"Vlevo pomaleji, vpravo rychleji."_s);

    auto* rows = new QGridLayout;
    int row = 0;
    // Makes the caption the field's label buddy and derives the field's accessible name from it.
    // For example, "\"Hajzloviny\" :" is trimmed, loses its colon and quotes, and becomes
    // Hajzloviny. The label is returned so a caller can keep it.
    auto addRow = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        field->setAccessibleName(caption.trimmed().chopped(1).trimmed().remove(u'"'));
        rows->addWidget(label, row, 0);
        rows->addWidget(field, row, 1);
        ++row;
        return label;
    };
    addRow(u"Ukládání do souboru :"_s, m_saveTalk);
    addRow(u"Rychlé psaní :"_s, m_typeItNow);
    addRow(u"Vzdělanost : "_s, m_knowledge);
    addRow(u"Pozadí : "_s, m_screen);
    addRow(u"Průhlednost :  "_s, m_transparency);
    addRow(u"Povaha :"_s, m_nature);
    addRow(u"Kontrola gramatiky :"_s, m_grammar);
    addRow(u"Lepší porozumění :"_s, m_understanding);
    m_fontLabel = addRow(u"Barva písma :"_s, m_font);
    m_fontLabel->setObjectName(u"lblFont"_s);
    // Watched so a double click on this caption can show a message; see eventFilter.
    m_fontLabel->installEventFilter(this);
    addRow(u"\"Hajzloviny\" :"_s, m_rudeness);
    addRow(u"Rychlost vypisování textu :"_s, m_speed);
    // Reading aloud: the voice and its pace, or what to install when there is no Czech voice.
    auto* speech = new QWidget(this);
    auto* speechRow = new QHBoxLayout(speech);
    speechRow->setContentsMargins(0, 0, 0, 0);
    speechRow->addWidget(m_voice, 1);
    speechRow->addWidget(m_speechRate, 1);
    addRow(u"Čtení nahlas (hlas, rychlost) :"_s, speech);
    Core::AnswerReader* reader = this->reader();
    // An empty reason means reading aloud is available. Otherwise the whole row is disabled and
    // the reason becomes its tooltip. Without a reader the voice list stays empty.
    const QString reason = reader ? reader->speech().unavailableReason() : u"Čtení nahlas tu není k dispozici."_s;
    speech->setEnabled(reason.isEmpty());
    speech->setToolTip(reason);
    if (reader)
        m_voice->addItems(reader->speech().voices());

    auto* note = new QLabel(u"Program se bude spouštět v nastaveném nastavení :-)."_s, this);
    note->setWordWrap(true);
    auto* ok = new QPushButton(u"Uložit nastavení"_s, this);
    ok->setObjectName(u"ok"_s);
    ok->setDefault(true);
    auto* nothing = new QPushButton(u"Nic"_s, this);
    nothing->setObjectName(u"nothing"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(nothing);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(rows);
    layout->addWidget(note);
    layout->addLayout(buttons);
    // Fixed width: at least 380 px, or wider if the layout asks for it.
    setFixedWidth(std::max(380, sizeHint().width()));

    connect(ok, &QPushButton::clicked, this, &SettingsDialog::save);
    connect(nothing, &QPushButton::clicked, this, &SettingsDialog::cancel);
    // activated fires when the user chooses a row.
    connect(m_screen, &QComboBox::activated, this, &SettingsDialog::backgroundChosen);

    // Runs last, after every widget exists.
    fill();
}

Core::AnswerReader* SettingsDialog::reader() const
{
    // Returns null when the parent is missing or is not a MainWindow.
    const auto* window = qobject_cast<const MainWindow*>(parentWidget());
    return window ? window->answerReader() : nullptr;
}

void SettingsDialog::fill()
{
    Core::ConversationState& s = m_session.state;
    const Core::SettingsStore& store = m_services.settings;
    // First shows the current session delay. It is shown again below after s.typingDelay has been
    // recomputed from the store.
    m_speed->setText(QString::number(s.typingDelay));
    m_filling = true;

    const QString saveTalk = store.read(Core::Setting::kSaveTalk);
    const QString typeItNow = store.read(Core::Setting::kTypeItNow);
    const QString knowledge = store.read(Core::Setting::kKnowledge);
    const QString screen = store.read(Core::Setting::kScreen);
    const QString transparency = store.read(Core::Setting::kTransparency);
    const QString grammar = store.read(Core::Setting::kGrammar);
    const QString speed = store.read(Core::Setting::kSpeedText);
    // These assignments change the session state and the font scheme as soon as the dialog opens,
    // whether or not it is saved later.
    s.nature = store.read(Core::Setting::kNature);
    m_appearance.setFontScheme(store.read(Core::Setting::kFont));
    s.pranksAllowed = store.read(Core::Setting::kShities) == u"On";
    s.typingDelay = Core::typingDelayFrom(speed);

    // Any value that readNumber reads as non-zero shows the first choice; only zero shows the
    // second.
    m_saveTalk->setCurrentText(Core::readNumber(saveTalk) == 0 ? u"Ne"_s : u"Ano"_s);
    m_typeItNow->setCurrentText(Core::readNumber(typeItNow) == 0 ? u"Ne"_s : u"Ano"_s);
    const double level = Core::readNumber(knowledge);
    // Only whole numbers 0 to 4 select a row. Anything else, such as 2.5, gives -1 (no selection),
    // which save stores as "4".
    m_knowledge->setCurrentIndex(level >= 0 && level <= 4 && level == std::floor(level) ? static_cast<int>(level) : -1);
    // A single digit 1 to 4 selects row digit - 1; for example, "3" selects row 2.
    if (screen.size() == 1 && screen[0] >= u'1' && screen[0] <= u'4') {
        m_screen->setCurrentIndex(screen[0].digitValue() - 1);
    } else if (screen.isEmpty()) {
        // An empty file name would be saved as an empty "Screen" and send the next start to registration.
        m_screen->setCurrentIndex(0);
    } else {
        // Any other non-empty value is taken as a skin file name. It is kept so save writes it
        // back unchanged.
        m_screen->setCurrentIndex(kSkinRow);
        m_chosenSkinFile = screen;
    }
    // Transparency shows the first choice only when the stored number is exactly 1.
    m_transparency->setCurrentText(Core::readNumber(transparency) == 1 ? u"Ano"_s : u"Ne"_s);
    const int nature = m_nature->findText(s.nature);
    // An unknown stored nature falls back to the first row.
    m_nature->setCurrentIndex(nature >= 0 ? nature : 0);
    m_grammar->setCurrentText(grammar == u"Ano" ? u"Ano"_s : u"Ne"_s);
    // Only an exact "0" shows the second choice, so a missing value shows the first.
    m_understanding->setCurrentText(store.read(Core::Setting::kUnderstanding) == u"0" ? u"Ne"_s : u"Ano"_s);
    m_font->setCurrentText(m_appearance.fontScheme() == u"Dark" ? u"Tmavé"_s : u"Světlé"_s);
    m_rudeness->setCurrentText(s.pranksAllowed ? u"Povolit"_s : u"Zakázat"_s);
    m_speed->setText(QString::number(s.typingDelay));
    const QString voice = store.read(Core::Setting::kVoice);
    // The stored voice is selected only when it is among the reader's voices.
    if (const int row = m_voice->findText(voice); row >= 0)
        m_voice->setCurrentIndex(row);
    // Text that is not a number gives 0; the slider clamps any value to -10 to 10.
    m_speechRate->setValue(store.read(Core::Setting::kSpeechRate).toInt());

    m_filling = false;
}

void SettingsDialog::backgroundChosen(int index)
{
    // Only a user choice of the skin row opens the picker.
    if (m_filling || index != kSkinRow)
        return;
    m_picker = new SkinPicker(m_appearance.appDir(), this);
    // A pick re-selects the skin row and remembers the file. Cancelling the picker returns to row
    // 0.
    connect(m_picker, &SkinPicker::picked, this, [this](const QString& file) {
        // The picker marks the skin in the window's menu at once; the picture waits for saving.
        m_appearance.markSkinChosen();
        m_chosenSkinFile = file;
        m_screen->setCurrentIndex(kSkinRow);
    });
    connect(m_picker, &SkinPicker::cancelled, this, [this] { m_screen->setCurrentIndex(0); });
    m_picker->open();
}

void SettingsDialog::save()
{
    const QString saveTalk = m_saveTalk->currentText() == u"Ano" ? u"1"_s : u"0"_s;
    const QString typeItNow = m_typeItNow->currentText() == u"Ano" ? u"1"_s : u"0"_s;
    const int level = m_knowledge->currentIndex();
    // Rows 0 to 3 are stored as their index. Anything else, including no selection (-1) and row 4,
    // is stored as "4".
    const QString knowledge = level >= 0 && level <= 3 ? QString::number(level) : u"4"_s;
    const int screenRow = m_screen->currentIndex();
    // Rows 0 to 3 are stored as "1" to "4". No selection is raised to 0 by max and stored as "1".
    // The skin row stores the chosen file name.
    const QString screen = screenRow == kSkinRow ? m_chosenSkinFile : QString::number(std::max(screenRow, 0) + 1);
    const QString transparency = m_transparency->currentText() == u"Ano" ? u"1"_s : u"0"_s;
    const QString nature = m_nature->currentText();
    const QString grammar = m_grammar->currentText() == u"Ne" ? u"Ne"_s : u"Ano"_s;
    const QString font = m_font->currentText() == u"Tmavé" ? u"Dark"_s : u"Light"_s;
    const QString shities = m_rudeness->currentText() == u"Zakázat" ? u"Off"_s : u"On"_s;

    const std::optional<int> delay = parseTypingDelay(m_speed->text());
    // The delay is checked before anything is written. On bad input the dialog stays open and
    // nothing is stored.
    if (!delay) {
        messageBox(this, u"Prosím, zadejte číslo"_s, u"Rychlost vypisování."_s, BoxButtons::OkCancel);
        return;
    }
    m_session.state.typingDelay = *delay;
    m_appearance.setFontScheme(font);

    Core::SettingsStore& store = m_services.settings;
    const std::pair<const Core::SettingKey*, QString> writes[] = {
        {&Core::Setting::kSaveTalk, saveTalk},
        {&Core::Setting::kTypeItNow, typeItNow},
        {&Core::Setting::kKnowledge, knowledge},
        {&Core::Setting::kScreen, screen},
        {&Core::Setting::kTransparency, transparency},
        {&Core::Setting::kNature, nature},
        {&Core::Setting::kGrammar, grammar},
        {&Core::Setting::kSpeedText, QString::number(*delay)},
        {&Core::Setting::kFont, font},
        {&Core::Setting::kShities, shities},
        {&Core::Setting::kUnderstanding, m_understanding->currentText() == u"Ne" ? u"0"_s : u"1"_s},
        {&Core::Setting::kVoice, m_voice->currentText()},
        {&Core::Setting::kSpeechRate, QString::number(m_speechRate->value())},
    };
    // One save for the whole dialog.
    QList<Core::IniEntry> entries;
    // Each entry is built from the key's section and key names with the chosen text.
    for (const auto& [key, value] : writes)
        entries.append({key->section.toString(), key->key.toString(), value});
    store.writeAll(entries);
    // Any storage error is shown, but the options are still applied and the dialog closes.
    if (const QString error = store.lastError(); !error.isEmpty())
        messageBox(this, error, u"Chyba"_s);

    // Applies what the store now returns, not the widget values, so applied state matches what the
    // next start will read.
    applyStoredOptions();
    if (Core::AnswerReader* reader = this->reader()) {
        if (m_voice->currentIndex() >= 0)
            reader->speech().setVoice(m_voice->currentText());
        // The slider value divided by 10 gives -1.0 to 1.0; for example, 5 gives 0.5.
        reader->setRate(m_speechRate->value() / 10.0);
    }
    emit applied();
    accept();
}

// Reads every option back from the store and applies it to the session state, menu checks and
// appearance.
void SettingsDialog::applyStoredOptions()
{
    Core::ConversationState& s = m_session.state;
    Core::MenuChecks& m = s.menus;
    const Core::SettingsStore& store = m_services.settings;
    const double saveTalk = Core::readNumber(store.read(Core::Setting::kSaveTalk));
    const double typeItNow = Core::readNumber(store.read(Core::Setting::kTypeItNow));
    const double knowledge = Core::readNumber(store.read(Core::Setting::kKnowledge));
    const QString screen = store.read(Core::Setting::kScreen);
    const double transparency = Core::readNumber(store.read(Core::Setting::kTransparency));
    s.bot = {store.read(Core::Setting::kMyName), store.read(Core::Setting::kMySalutation)};
    s.nature = store.read(Core::Setting::kNature);
    const QString font = store.read(Core::Setting::kFont);
    m_appearance.setFontScheme(font);
    s.pranksAllowed = store.read(Core::Setting::kShities) == u"On";
    const QString grammar = store.read(Core::Setting::kGrammar);
    s.understanding = store.read(Core::Setting::kUnderstanding) != u"0";
    s.typingDelay = Core::typingDelayFrom(store.read(Core::Setting::kSpeedText));

    // A knowledge setting of None also turns the databases off.
    m.knowledge = Core::knowledgeItemFor(knowledge);
    s.databasesOff = m.knowledge == Core::KnowledgeItem::None;

    // Message boxes go to the main window when there is one, otherwise to this dialog.
    QWidget* owner = parentWidget() ? parentWidget() : this;
    // The same rule as fill(): a single digit 1 to 4 picks a background, and anything else is
    // treated as a skin file name.
    if (screen.size() == 1 && screen[0] >= u'1' && screen[0] <= u'4')
        m_appearance.chooseBackground(screen[0].digitValue());
    else
        m_appearance.chooseSkin(screen);

    const auto& names = Core::natureNames();
    const auto found = std::find(names.begin(), names.end(), s.nature);
    m.nature.fill(false);
    // Exactly one nature check is set; an unknown nature checks the first entry.
    m.nature[found == names.end() ? 0 : std::distance(names.begin(), found)] = true;

    // The check mark means an open transcript, so the transcript starts or ends with it.
    if ((saveTalk == 1) != m.transcript) {
        const QDateTime now = m_services.clock.now();
        const QString error =
            Core::toggleTranscript(m_session, now.toString(u"H:mm:ss"_s), now.toString(u"d.M.yyyy"_s));
        if (!error.isEmpty())
            messageBox(owner, error);
    }
    m.fastWrite = typeItNow == 1;

    // Any stored value other than 0 or 1 leaves the transparency unchanged.
    if (transparency == 1 || transparency == 0)
        m_appearance.setTransparency(transparency == 1);
    // Only the exact texts change the grammar check; any other value leaves it as it was.
    if (grammar == u"Ano")
        m.grammarCheck = true;
    else if (grammar == u"Ne")
        m.grammarCheck = false;

    // A light or dark font is applied explicitly only when the background is a skin.
    if (m_appearance.backgroundKind() == kSkinBackground) {
        if (font == u"Light")
            m_appearance.applyLightFont();
        else if (font == u"Dark")
            m_appearance.applyDarkFont();
    }
}

void SettingsDialog::cancel()
{
    // Nothing is written. Values that fill() already put into the session state stay in place.
    reject();
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The double click shows a message and is consumed, so the label does not receive it.
    if (watched == m_fontLabel && event->type() == QEvent::MouseButtonDblClick) {
        messageBox(this, u"Zkus mi napsat 'zrcadlovyklicekmodrehobuk"_s);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SettingsDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape goes through cancel(); other keys go to QDialog, which presses the default button on
    // Enter.
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace Shell
