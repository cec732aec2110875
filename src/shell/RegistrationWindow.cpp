/*
 * Builds the registration questionnaire: five line edits, an editable sex combo box, six captions,
 * two headings and a done button, all placed by hand in a fixed-size window. open() shows the
 * window, may play a reveal animation, and then loads stored answers over the built-in samples.
 * Typing the user's or the bot's name runs nameChanged, which capitalises the name and proposes a
 * vocative in the paired salutation field. The done button runs complete(), which checks and
 * writes the answers, offers a desktop shortcut and emits completed. Closing the window without
 * dismiss() emits cancelled once.
 */
#include "RegistrationWindow.h"

#include "Appearance.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "Placement.h"
#include "WidgetFrontend.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

namespace {

// Passed to setReadableLabelColor both at construction and after the opening fade.
const QColor kHeadingBlue(0, 0, 128);
// Start colour of the heading fade. Each of the eight steps lowers red and green by 24 and blue by
// 8, so step 8 reaches (0, 0, 128), the heading blue.
const QColor kHeadingGrey(192, 192, 192);

} // namespace

// The flags give a title bar with only a close button. WA_DeleteOnClose deletes the window once it
// closes, so callers must not use the pointer after completed or cancelled.
RegistrationWindow::RegistrationWindow(Core::SettingsStore& settings, Core::Platform& platform, QString appDir,
                                       QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
    , m_settings(settings)
    , m_platform(platform)
    , m_appDir(std::move(appDir))
{
    setObjectName(u"dotaznik"_s);
    setWindowTitle(u"Prosím vyplňte"_s);
    setAttribute(Qt::WA_DeleteOnClose);

    // Caption index 3 belongs to m_sex, so captions 4 and 5 label fields 3 and 4. The initial and
    // tips arrays are indexed by field, not by caption.
    const QString captions[6] = {u"Křestní jméno nebo přezdívka  :"_s,
                                 u"Datum Narození  :"_s,
                                 u"Jak tě mám oslovovat (5. p tvého jména) : "_s,
                                 u"Pohlaví :"_s,
                                 u"A tady zadej, jak se mám jmenovat (jen mužský rod) :"_s,
                                 u"A sem, jak mě budeš oslovovat :"_s};
    // Sample answers stay shown only until open() replaces them with non-empty stored values.
    const QString initial[5] = {u"Josef"_s, u"01.05"_s, u"Josefe"_s, u"Jan"_s, u"Honzo"_s};
    const QString tips[5] = {u"Tady zadáš své KŘESTNÍ jméno."_s,
                             u"Datum musí mít celkem 5 písmen. 2 číslice, tečku a znovu dvě číslice."_s,
                             u"Takhle tě budu oslovovat."_s, u"Mé jméno. Křestní jméno ... bez příjmení."_s,
                             u"A takhle mě budeš moci oslovovat."_s};
    // Heading 0 heads the user's rows and heading 1 heads the bot's rows.
    for (int i = 0; i < 2; ++i) {
        QLabel* heading = new QLabel(i == 0 ? u"Ty"_s : u"Já"_s, this);
        heading->setObjectName(u"heading%1"_s.arg(i));
        QFont font = heading->font();
        font.setBold(true);
        font.setPixelSize(17);
        heading->setFont(font);
        setReadableLabelColor(heading, {kHeadingBlue.red(), kHeadingBlue.green(), kHeadingBlue.blue()});
        m_headings[static_cast<size_t>(i)] = heading;
    }
    for (int i = 0; i < 6; ++i) {
        QLabel* label = new QLabel(captions[i], this);
        label->setObjectName(u"caption%1"_s.arg(i + 1));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_labels[static_cast<size_t>(i)] = label;
    }
    for (int i = 0; i < 5; ++i) {
        auto* field = new QLineEdit(initial[i], this);
        field->setObjectName(u"field%1"_s.arg(i + 1));
        field->setToolTip(tips[i]);
        m_fields[static_cast<size_t>(i)] = field;
    }
    m_sex = new QComboBox(this);
    m_sex->setObjectName(u"sex"_s);
    m_sex->setEditable(true);
    m_sex->addItems({u"Muž"_s, u"Žena"_s});
    m_sex->setCurrentText(u"Muž"_s);
    m_sex->setToolTip(u"Chápeš ..."_s);

    m_done = new QPushButton(u"Hotovo !!"_s, this);
    m_done->setObjectName(u"done"_s);
    m_done->setToolTip(u"Všechno vyplněno?"_s);
    m_done->setDefault(true);
    placeControls();

    for (int i = 0; i < 6; ++i) {
        // Maps a caption to its field. Captions 0 to 2 map to fields 0 to 2, caption 3 maps to the
        // combo box, and captions 4 and 5 map to fields i - 1. For example, i = 4 gives field 3,
        // the bot's name.
        const auto text = static_cast<size_t>(i < 3 ? i : i - 1);
        QWidget* field = i == 3 ? static_cast<QWidget*>(m_sex) : m_fields[text];
        m_labels[static_cast<size_t>(i)]->setBuddy(field);
        // The accessible name is the caption without its colon. For example, "Pohlaví :" loses the
        // colon to chopped(1) and the space before it to the last trimmed().
        field->setAccessibleName(captions[i].trimmed().chopped(1).trimmed());
        // The combo box has no entry in tips, so it gets its description separately below.
        if (i != 3)
            field->setAccessibleDescription(tips[text]);
    }
    m_sex->setAccessibleDescription(u"Chápeš ..."_s);
    m_done->setAccessibleName(m_done->text());

    // The tab order follows the rows.
    setTabOrder(m_fields[0], m_fields[1]);
    setTabOrder(m_fields[1], m_fields[2]);
    setTabOrder(m_fields[2], m_sex);
    setTabOrder(m_sex, m_fields[3]);
    setTabOrder(m_fields[3], m_fields[4]);
    setTabOrder(m_fields[4], m_done);

    // The user's name proposes the user's salutation (botName false). The bot's name proposes the
    // bot's salutation (true).
    connect(m_fields[0], &QLineEdit::textChanged, this, [this] { nameChanged(m_fields[0], m_fields[2], false); });
    connect(m_fields[3], &QLineEdit::textChanged, this, [this] { nameChanged(m_fields[3], m_fields[4], true); });
    connect(m_done, &QPushButton::clicked, this, &RegistrationWindow::complete);
    // The filter lets keyboard focus select a field's whole text; see eventFilter.
    for (QLineEdit* field : m_fields)
        field->installEventFilter(this);
}

void RegistrationWindow::placeControls()
{
    // Sizes come from the font, so larger fonts and scaling clip nothing (accents included).
    const QFontMetrics metrics(font());
    // The row height is the largest of 22 px, the text height plus 8, and every control's size
    // hint, so no control is squeezed below its preferred height.
    int rowHeight = std::max({22, metrics.height() + 8, m_sex->sizeHint().height()});
    for (const QLineEdit* field : m_fields)
        rowHeight = std::max(rowHeight, field->sizeHint().height());
    const int pitch = rowHeight + 8;
    int labelWidth = 0;
    for (const QLabel* label : m_labels)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(label->text()) + 8);
    int fieldWidth = 140;
    for (const QString& sex : {u"Muž"_s, u"Žena"_s})
        fieldWidth = std::max(fieldWidth, metrics.horizontalAdvance(sex) + 60);
    const int headingHeight = QFontMetrics(m_headings[0]->font()).height() + 6;
    const int margin = 20;
    const int fieldLeft = margin + labelWidth + 10;

    // placeRow captures top by reference and advances it by one pitch per call, so the order of
    // the calls below fixes the vertical order of the rows.
    int top = 10;
    const auto placeRow = [&](int labelIndex, QWidget* field) {
        m_labels[static_cast<size_t>(labelIndex)]->setGeometry(margin, top, labelWidth, rowHeight);
        field->setGeometry(fieldLeft, top, fieldWidth, rowHeight);
        top += pitch;
    };
    m_headings[0]->setGeometry(margin, top, labelWidth, headingHeight);
    top += headingHeight + 8;
    placeRow(0, m_fields[0]);
    placeRow(1, m_fields[1]);
    placeRow(2, m_fields[2]);
    placeRow(3, m_sex);
    // Extra gap between the user's block and the bot's block.
    top += 10;
    m_headings[1]->setGeometry(margin, top, labelWidth, headingHeight);
    top += headingHeight + 8;
    placeRow(4, m_fields[3]);
    placeRow(5, m_fields[4]);
    const int buttonHeight = std::max(30, m_done->sizeHint().height());
    m_done->setGeometry(fieldLeft, top + 5, fieldWidth, buttonHeight);
    // Width is the field column's right edge plus the margin. Height is the button's bottom plus
    // 15 px. Both are fixed, so the window cannot be resized.
    setFixedSize(fieldLeft + fieldWidth + margin, top + 5 + buttonHeight + 15);
}

void RegistrationWindow::open(bool animations)
{
    centreWhenShown(this);
    show();
    raise();
    activateWindow();
    m_fields[0]->setFocus(Qt::OtherFocusReason);
    if (animations)
        playOpening();
    // Stored values are loaded only after show and the optional opening, so the samples are
    // visible while it plays. Setting a name field fires nameChanged, which overwrites its
    // salutation with a proposal. Because each salutation is filled after its name field, a stored
    // salutation replaces that proposal.
    const auto fill = [this](QLineEdit* field, const Core::SettingKey& key) {
        const QString value = m_settings.read(key);
        if (!value.isEmpty())
            field->setText(value);
    };
    fill(m_fields[0], Core::Setting::kName);
    fill(m_fields[1], Core::Setting::kBirthDate);
    fill(m_fields[2], Core::Setting::kSalutation);
    // Only a non-empty stored sex replaces the default; the combo box is editable, so any text is
    // accepted.
    if (const QString sex = m_settings.read(Core::Setting::kSex); !sex.isEmpty())
        m_sex->setCurrentText(sex);
    fill(m_fields[3], Core::Setting::kMyName);
    fill(m_fields[4], Core::Setting::kMySalutation);
}

void RegistrationWindow::playOpening()
{
    // Lists every control except the headings, in a scattered order, so they reappear one at a
    // time rather than row by row.
    QWidget* const order[] = {m_labels[1], m_fields[2], m_labels[5], m_fields[0], m_labels[2], m_labels[4], m_fields[4],
                              m_done,       m_labels[0], m_fields[1], m_labels[3], m_sex,  m_fields[3]};
    for (QWidget* control : order)
        control->hide();
    for (QLabel* heading : m_headings)
        setTextColor(heading, kHeadingGrey);
    // The headings fade one after the other, eight steps each, with a waitFor pause between steps.
    for (QLabel* heading : m_headings) {
        for (int i = 1; i <= 8; ++i) {
            setTextColor(heading, QColor(192 - 24 * i, 192 - 24 * i, 192 - 8 * i));
            waitFor(0.02, true);
        }
    }
    for (QWidget* control : order) {
        control->show();
        waitFor(0.02, true);
    }
    // The fade ends in the dark blue; a dark desktop palette needs its lighter shade.
    for (QLabel* heading : m_headings)
        setReadableLabelColor(heading, {kHeadingBlue.red(), kHeadingBlue.green(), kHeadingBlue.blue()});
}

void RegistrationWindow::nameChanged(QLineEdit* field, QLineEdit* target, bool botName)
{
    const QString text = field->text();
    // A trailing space is removed at once. setText re-enters this method with the shorter text
    // before the message box appears.
    if (text.endsWith(u' ')) {
        field->setText(text.left(text.size() - 1));
        messageBox(this, Conversation::blankInNameMessage(), Conversation::blankInNameTitle());
        return;
    }
    // An emptied name also empties the paired salutation.
    if (text.isEmpty()) {
        target->clear();
        return;
    }
    const QString capitalised = Conversation::capitaliseName(text);
    if (capitalised != text) {
        // Rewriting the field runs this again for the new text, which makes the proposal.
        field->setText(capitalised);
        // Only the user's name field has its cursor moved to the end after the rewrite.
        if (field == m_fields[0])
            field->end(false);
        return;
    }
    if (field == m_fields[0])
        field->end(false);
    // Only text that is already capitalised reaches this point, so each distinct name produces one
    // proposal and at most one remark.
    const Conversation::VocativeProposal proposal = Conversation::deriveVocative(text, botName);
    target->setText(proposal.vocative);
    if (!proposal.remark.isEmpty())
        messageBox(this, proposal.remark);
}

bool RegistrationWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A proposal is selected, so the first key typed replaces it.
    if (event->type() == QEvent::FocusIn)
        if (auto* field = qobject_cast<QLineEdit*>(watched);
            field && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
            QTimer::singleShot(0, field, [field] { field->selectAll(); });
    return QWidget::eventFilter(watched, event);
}

void RegistrationWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the default button from any field, as in a dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_done->isEnabled()) {
        m_done->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

Conversation::RegistrationForm RegistrationWindow::form() const
{
    // Values in the order name, birth date, salutation, sex, bot name, bot salutation.
    return {m_fields[0]->text(), m_fields[1]->text(), m_fields[2]->text(),
            m_sex->currentText(), m_fields[3]->text(), m_fields[4]->text()};
}

void RegistrationWindow::complete()
{
    Conversation::RegistrationForm answers = form();
    // The callback shows each notice. For a date question it returns whether Cancel was chosen;
    // for every other notice it shows an OK box and returns true.
    const bool passed = Conversation::checkRegistration(answers, [this](const Conversation::RegistrationNotice& notice) {
        using Kind = Conversation::RegistrationNotice::Kind;
        const BoxIcon icon = notice.informationIcon ? BoxIcon::Information : BoxIcon::None;
        if (notice.kind == Kind::DateQuestion)
            return messageBox(this, notice.text, notice.title, BoxButtons::OkCancel, icon) == BoxReply::Cancel;
        messageBox(this, notice.text, notice.title, BoxButtons::Ok, icon);
        return true;
    });
    // Runs before the pass check, so the field shows whatever birth date the check left in answers
    // even when the check fails.
    m_fields[1]->setText(answers.birthDate);
    if (!passed)
        return;
    // A write error is reported, but the shortcut question and completed still follow.
    if (const QString error = Conversation::writeRegistration(answers, m_settings); !error.isEmpty())
        messageBox(this, error, u"Chyba"_s);
    if (messageBox(this, Conversation::shortcutQuestion(), u"Ikonka"_s, BoxButtons::YesNo) == BoxReply::Yes) {
        switch (Conversation::createProgramShortcut(m_platform, m_appDir)) {
        case Conversation::ShortcutResult::Created:
            break;
        case Conversation::ShortcutResult::AlreadyExists:
            messageBox(this, u"Ikona již existuje !"_s, u"Chybka"_s);
            break;
        case Conversation::ShortcutResult::Failed:
            messageBox(this, u"Zástupce na ploše se nepodařilo vytvořit."_s, u"Chybka"_s);
            break;
        }
    }
    // Done only once the program dismisses it: a start-up that finds the answers incomplete keeps it open.
    emit completed();
}

void RegistrationWindow::dismiss()
{
    // Setting the flag before close() keeps closeEvent from emitting cancelled.
    m_finished = true;
    close();
}

void RegistrationWindow::closeEvent(QCloseEvent* event)
{
    // cancelled is emitted at most once, and never after dismiss().
    if (!m_finished) {
        m_finished = true;
        emit cancelled();
    }
    QWidget::closeEvent(event);
}

} // namespace Shell
