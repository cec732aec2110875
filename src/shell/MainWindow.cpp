/*
 * Builds and runs the main chat window: a grey client area with the conversation panel, the input
 * line, the user's name, the mood and the version, a hidden area below the visible part, the menu
 * bar and a pop-up menu. Menu items change the session's state through connectItem, which runs a
 * handler only when acceptsMenuClick allows it and then sets every check mark again from that
 * state. setLocked disables the input and the menus during a turn, and keys typed meanwhile are
 * gathered by keyPressEvent and put into the line on unlock. After a menu, a modal window or a
 * disabled spell ends, leaveMenuBar and giveTypingBack, run from a zero timer, give the focus and
 * the activation back to the input line. placeControls keeps the controls in their classic places
 * relative to the bottom and right edges and gives the extra room to the conversation.
 */
#include "MainWindow.h"

#include "Appearance.h"
#include "DrmlikVersion.h"
#include "Fonts.h"
#include "InputLine.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

// The normal input text colour; InputLine turns text of the faded colour back to this one as soon
// as the text changes.
const QColor MainWindow::kInputColor(0, 0, 192);
const QColor MainWindow::kFadedInputColor(252, 252, 255);

namespace {

const QColor kGrey(192, 192, 192);

// Creates a plain-text label with a fixed place and font.
QLabel* makeLabel(QWidget* parent, const QString& name, const QRect& place, const QFont& font)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    return label;
}

/// Widens a label from its design size when its font needs more room, keeping it inside the window.
void fitToText(QLabel* label, QRect place, int clientWidth)
{
    // The label gets at least its design width, or more when the text plus 2 px needs it. Example:
    // a design place at x 711, 73 px wide, with text 90 px wide in a window 794 px wide gives a
    // width of 92, and x moves left to 702 so the label stays inside.
    const QFontMetrics metrics(label->font());
    const int needed = std::max(place.width(), metrics.horizontalAdvance(label->text()) + 2);
    const int x = std::min(place.left(), clientWidth - needed);
    // The width is capped at the window width and x never goes below 0; the height grows to the
    // font's height if the design height is smaller.
    label->setGeometry(std::max(0, x), place.top(), std::min(needed, clientWidth),
                       std::max(place.height(), metrics.height()));
}

// The shortcut defaults to none and the item is not checkable unless asked.
QAction* addItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut = {},
                 bool checkable = false)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setCheckable(checkable);
    return action;
}

} // namespace

void setTextColor(QWidget* widget, const QColor& color)
{
    // Labels take the colour through setLabelColor as an RGB value; other widgets have a palette
    // role set.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        setLabelColor(label, {color.red(), color.green(), color.blue()});
        return;
    }
    QPalette colours = widget->palette();
    // A line edit's typed text uses the Text role; other widgets use WindowText.
    colours.setColor(qobject_cast<QLineEdit*>(widget) ? QPalette::Text : QPalette::WindowText, color);
    widget->setPalette(colours);
}

QColor textColor(const QWidget* widget)
{
    // Reads the colour from the same role that setTextColor writes for line edits and other
    // non-label widgets.
    return widget->palette().color(qobject_cast<const QLineEdit*>(widget) ? QPalette::Text : QPalette::WindowText);
}

MainWindow::MainWindow(Core::Session& session, QWidget* parent)
    : QMainWindow(parent)
    , m_session(session)
{
    setObjectName(u"chat"_s);
    // The title and the version label share the same text.
    setWindowTitle(QStringLiteral("Drmlik Verze " DRMLIK_VERSION));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setFocusPolicy(Qt::ClickFocus);
    // Controls come first, because buildMenus hands the menu shortcuts to the input line, which
    // must exist by then.
    buildControls();
    buildMenus();
    // F10 opens the menu bar, so every item is in reach without a mouse.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    // F10 is ignored while the window is locked.
    connect(menuKey, &QShortcut::activated, this, [this] {
        if (!m_locked && !m_menus.empty())
            menuBar()->setActiveAction(m_menus.front()->menuAction());
    });
    // The classic size is the smallest; a larger window gives the conversation the room.
    setMinimumSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    // The window opens at its smallest size, the classic client size plus the menu bar's height.
    resize(minimumSize());
}

MainWindow::~MainWindow()
{
    // Emitted from the destructor, before the members are destroyed.
    emit destroying();
}

QLineEdit* MainWindow::inputLine() const
{
    return m_input;
}

void MainWindow::buildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(u"client"_s);
    client->setAutoFillBackground(true);
    QPalette grey = client->palette();
    grey.setColor(QPalette::Window, kGrey);
    client->setPalette(grey);
    client->setMinimumSize(kClientWidth, kClientHeight);
    client->resize(kClientWidth, kClientHeight);
    // The window watches the client area for resizes, which run placeControls, and for
    // context-menu requests, which may open the pop-up menu.
    client->installEventFilter(this);
    m_client = client;
    setCentralWidget(client);

    m_whitePanel = new QFrame(client);
    m_whitePanel->setObjectName(u"whitePanel"_s);
    // The white panel starts hidden at its design place; placeControls grows it with the window.
    m_whitePanel->setGeometry(15, 16, 762, 171);
    m_whitePanel->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_whitePanel->setLineWidth(1);
    m_whitePanel->setAutoFillBackground(true);
    QPalette white = m_whitePanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    m_whitePanel->setPalette(white);
    m_whitePanel->hide();

    // The conversation's view is a child of the client area, placed at the top from y 16 down.
    m_history = std::make_unique<HistoryPanel>(client);

    m_input = new InputLine(client);
    m_input->setGeometry(224, 208, 473, 19);
    m_input->setAccessibleName(u"Sem mi napiš větu."_s);

    m_userName = makeLabel(client, u"userName"_s, {112, 208, 105, 25}, verdanaBold(15));
    m_userName->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // With the name label as the input line's buddy, the label's shortcut moves the focus to the
    // line.
    m_userName->setBuddy(m_input);

    m_mood = makeLabel(client, u"mood"_s, {711, 209, 73, 17}, verdanaBold(13));
    m_mood->setText(u"Průměrná"_s);
    m_mood->setToolTip(u"Ukazatel nálady"_s);
    m_mood->setAccessibleDescription(u"Ukazatel nálady"_s);
    // The mood and the version are drawn in the same grey as the client area's background.
    setTextColor(m_mood, kGrey);

    m_version = makeLabel(client, u"version"_s, {696, 0, 97, 17}, verdanaBold(9));
    m_version->setText(QStringLiteral("Drmlik Verze " DRMLIK_VERSION));
    m_version->setToolTip(u"Verze Drmliku"_s);
    setTextColor(m_version, kGrey);

    // Below the visible area: present for the turn and the teaching console, never seen.
    m_hidden = new QWidget(client);
    m_hidden->setObjectName(u"hiddenArea"_s);
    // The hidden area starts 10 px under the classic client height, out of the visible part;
    // placeControls keeps it under the client's bottom edge.
    m_hidden->setGeometry(0, kClientHeight + 10, kClientWidth, 400);
    m_tagLabel = makeLabel(m_hidden, u"lastTag"_s, {0, 0, 200, 17}, arialBold9());
    m_moodNumbersLabel = makeLabel(m_hidden, u"moodNumbers"_s, {0, 20, 400, 17}, arialBold9());

    setTextColor(m_history->answerLine(), QColor(255, 0, 0));
    for (int i = 0; i < HistoryPanel::kRows; ++i)
        setTextColor(m_history->row(i), i != 0 && i % 2 == 0 ? QColor(255, 0, 0) : QColor(0, 0, 255));
    // The version label is raised above its sibling widgets.
    m_version->raise();
    // Runs once here so every control starts in its place for the current client size.
    placeControls();
}

void MainWindow::placeControls()
{
    // The controls keep their classic places against the window's bottom and right edges; the
    // conversation takes whatever the window adds. The developer's console below keeps its room.
    QWidget* teaching = m_hidden->findChild<QWidget*>(u"teachingPanel"_s, Qt::FindDirectChildrenOnly);
    // The console counts only when the teaching panel is shown inside the client area.
    const bool console = teaching && teaching->isVisibleTo(m_client);
    const int width = m_client->width();
    if (teaching)
        teaching->resize(width, teaching->height());
    // With the console shown, the room for the chat ends 10 px above the hidden area, which stays
    // where it is; otherwise the whole client height is used.
    const int height = console ? m_hidden->y() - 10 : m_client->height();
    const int dx = std::max(0, width - kClientWidth);
    const int dy = std::max(0, height - kClientHeight);
    // Without the console, the hidden area follows the client's bottom edge at 10 px below it,
    // keeping it out of view.
    if (!console)
        m_hidden->setGeometry(0, m_client->height() + 10, width, m_hidden->height());
    m_whitePanel->setGeometry(15, 16, 762 + dx, 171 + dy);
    m_history->setArea(width, HistoryPanel::kBottomEdge + dy);
    m_input->setGeometry(224, 208 + dy, 473 + dx, 19);
    // The name stays level with the input line, whose y has moved by dy.
    m_userName->move(m_userName->x(), m_input->y());
    // The mood and the version keep their distance from the right edge and only widen if their
    // text needs it.
    fitToText(m_mood, {711 + dx, 209 + dy, 73, 17}, width);
    fitToText(m_version, {696 + dx, 0, 97, 17}, width);
}

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    MenuActions& a = m_actions;

    // Every item is stored in m_actions so that other code can connect to it and refreshChecks can
    // set its check mark.
    QMenu* prog = bar->addMenu(u"&Program"_s);
    prog->setObjectName(u"programMenu"_s);
    a.reregister = addItem(prog, u"reregister"_s, u"Znovu registrovat"_s);
    a.saveTranscript = addItem(prog, u"saveTranscript"_s, u"Ukládat rozhovor do souboru"_s, QKeySequence(u"Ctrl+U"_s), true);
    prog->addSeparator()->setObjectName(u"programSeparator"_s);
    a.quit = addItem(prog, u"quit"_s, u"Konec"_s, QKeySequence(u"Ctrl+K"_s));

    QMenu* options = bar->addMenu(u"Na&stavení"_s);
    options->setObjectName(u"settingsMenu"_s);
    a.settings = addItem(options, u"settings"_s, u"Nastavení"_s, QKeySequence(u"F11"_s));
    options->addSeparator()->setObjectName(u"settingsSeparator"_s);
    a.transparency = addItem(options, u"transparency"_s, u"Průhledné"_s, {}, true);
    a.instantTyping = addItem(options, u"instantTyping"_s, u"Okamžité psaní"_s, QKeySequence(u"Ctrl+P"_s), true);
    a.grammarCheck = addItem(options, u"grammarCheck"_s, u"Kontrola gramatiky"_s, QKeySequence(u"Ctrl+G"_s), true);
    a.betterUnderstanding = addItem(options, u"betterUnderstanding"_s, u"Lepší porozumění"_s, {}, true);
    a.readAloud = addItem(options, u"readAloud"_s, u"Číst odpovědi nahlas"_s, {}, true);
    options->setToolTipsVisible(true);
    a.typingSpeed = addItem(options, u"typingSpeed"_s, u"Rychlost vypisování textu"_s);
    a.programsToLaunch = addItem(options, u"programsToLaunch"_s, u"Určení programů ke spouštění"_s);
    a.fontShade = addItem(options, u"fontShade"_s, u"Písmo tmavé/světlé"_s, QKeySequence(u"Ctrl+B"_s));

    QMenu* learn = bar->addMenu(u"V&zdělanost"_s);
    learn->setObjectName(u"knowledgeMenu"_s);
    a.noKnowledge = addItem(learn, u"noKnowledge"_s, u"Žádná (nenačítá z databází)"_s, {}, true);
    a.smallKnowledge = addItem(learn, u"smallKnowledge"_s, u"Malá"_s, QKeySequence(u"F5"_s), true);
    a.averageKnowledge = addItem(learn, u"averageKnowledge"_s, u"Průměrná"_s, QKeySequence(u"F6"_s), true);
    a.bigKnowledge = addItem(learn, u"bigKnowledge"_s, u"Velká"_s, QKeySequence(u"F7"_s), true);
    a.geniusKnowledge = addItem(learn, u"geniusKnowledge"_s, u"Génius"_s, QKeySequence(u"F8"_s), true);

    QMenu* charisma = bar->addMenu(u"P&ovaha"_s);
    charisma->setObjectName(u"natureMenu"_s);
    // The object names for the eight nature items; their captions come from Core::natureNames in
    // the same order.
    static const char16_t* const natureItems[] = {u"chStroj",    u"chKlidna", u"chVesela",  u"chUmirnena",
                                                  u"chNaladova", u"chMrzuta", u"chVztekla", u"chNeduveriva"};
    for (int i = 0; i < 8; ++i)
        a.natures[static_cast<size_t>(i)] = addItem(charisma, QString::fromUtf16(natureItems[i]),
                                                    Core::natureNames()[static_cast<size_t>(i)], {}, true);

    QMenu* lookable = bar->addMenu(u"&Vzhled"_s);
    lookable->setObjectName(u"lookMenu"_s);
    a.chooseSkin = addItem(lookable, u"chooseSkin"_s, u"Nastav ..."_s, {}, true);
    lookable->addSeparator()->setObjectName(u"lookSeparator"_s);
    a.originalLook = addItem(lookable, u"originalLook"_s, u"Originální"_s, {}, true);
    QMenu* clouds = lookable->addMenu(u"Oblaka"_s);
    clouds->setObjectName(u"cloudsMenu"_s);
    a.cloudsNoon = addItem(clouds, u"cloudsNoon"_s, u"Poledne"_s, {}, true);
    a.cloudsEvening = addItem(clouds, u"cloudsEvening"_s, u"Večer"_s, {}, true);
    a.cloudsNight = addItem(clouds, u"cloudsNight"_s, u"Noc"_s, {}, true);
    lookable->addSeparator()->setObjectName(u"animationSeparator"_s);
    a.animations = addItem(lookable, u"animations"_s, u"Animace"_s, QKeySequence(u"F9"_s), true);

    QMenu* help = bar->addMenu(u"&Nápověda"_s);
    help->setObjectName(u"helpMenu"_s);
    a.help = addItem(help, u"help"_s, u"Nápověda"_s, QKeySequence(u"F1"_s));
    help->addSeparator()->setObjectName(u"helpSeparator"_s);
    a.tutorial = addItem(help, u"tutorial"_s, u"Tutoriál"_s, QKeySequence(u"Ctrl+T"_s));
    a.credits = addItem(help, u"credits"_s, u"O autorech"_s);
    a.about = addItem(help, u"about"_s, u"O programu"_s);

    // The pop-up menu is not in the menu bar; openSpecialMenu shows it at the mouse position.
    m_special = new QMenu(u"Special"_s, this);
    m_special->setObjectName(u"popupMenu"_s);
    a.popupSettings = addItem(m_special, u"popupSettings"_s, u"Nastavení"_s);
    a.popupHelp = addItem(m_special, u"popupHelp"_s, u"Nápověda"_s);
    a.popupQuit = addItem(m_special, u"popupQuit"_s, u"Konec"_s);
    m_special->addSeparator();
    a.copyConversation = addItem(m_special, u"copyConversation"_s, u"Kopírovat celý rozhovor"_s);
    // This item is connected directly, not through connectItem, so it copies the transcript
    // without the acceptsMenuClick check.
    connect(a.copyConversation, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(m_history->transcript()); });

    // m_menus holds every menu, the pop-up included, for F10, for setLocked and for lookup by
    // name.
    m_menus = {prog, options, learn, charisma, lookable, help, m_special};
    // A menu closed with Esc leaves the bar too, and the keys go back to the input line.
    for (QMenu* m : m_menus)
        connect(m, &QMenu::aboutToHide, this, [this] { QTimer::singleShot(0, this, &MainWindow::leaveMenuBar); });

    // The window's shortcuts must reach the menus even while the input line has the focus.
    QList<QKeySequence> shortcuts;
    // The search covers every action that has the window as an ancestor, so the shortcuts of all
    // the menus are collected, the pop-up's included.
    for (QAction* action : findChildren<QAction*>())
        if (!action->shortcut().isEmpty())
            shortcuts << action->shortcut();
    m_input->setWindowShortcuts(shortcuts);
    connect(m_input, &QLineEdit::textEdited, this, &MainWindow::userTyped);

    // Every item below goes through connectItem, so its handler is gated and the check marks are
    // set again from the state after it.
    const auto guarded = [this](QAction* action, std::function<void()> handler) {
        connectItem(action, std::move(handler));
    };
    guarded(a.reregister, [this] { emit registrationRequested(); });
    guarded(a.saveTranscript, [this] { emit transcriptToggleRequested(); });
    guarded(a.quit, [this] { emit endRequested(); });
    guarded(a.popupQuit, [this] { emit endRequested(); });
    guarded(a.typingSpeed, [this] { emit typingSpeedRequested(); });
    // The toggles flip the session's state; refreshChecks then sets the check mark from that
    // state, not from Qt's own toggling.
    guarded(a.instantTyping, [this] { m_session.state.menus.fastWrite = !m_session.state.menus.fastWrite; });
    guarded(a.grammarCheck, [this] { m_session.state.menus.grammarCheck = !m_session.state.menus.grammarCheck; });
    guarded(a.betterUnderstanding, [this] { m_session.state.understanding = !m_session.state.understanding; });
    const std::array<QAction*, 5> levels{a.noKnowledge, a.smallKnowledge, a.averageKnowledge, a.bigKnowledge, a.geniusKnowledge};
    // The five items map in order to levels 0 (none) to 4 (genius).
    for (int level = 0; level < 5; ++level)
        guarded(levels[static_cast<size_t>(level)], [this, level] { chooseKnowledge(level); });
    for (int i = 0; i < 8; ++i)
        guarded(a.natures[static_cast<size_t>(i)], [this, i] { chooseNature(i); });
    // The check marks start in line with the session state loaded before the menus were built.
    refreshChecks();
}

void MainWindow::chooseKnowledge(int level)
{
    Core::MenuChecks& m = m_session.state.menus;
    // Choosing "none" while it is already chosen changes nothing, so databasesOff is left as it
    // is.
    if (level == 0 && m.knowledge == Core::KnowledgeItem::None)
        return;
    m.knowledge = Core::knowledgeItemFor(level);
    // The databases are switched off only for level 0. Example: level 3 sets knowledgeItemFor(3)
    // and turns the databases back on.
    m_session.state.databasesOff = level == 0;
}

void MainWindow::chooseNature(int index)
{
    auto& natures = m_session.state.menus.nature;
    // Natures are exclusive: every flag is cleared and only the chosen one set, which
    // refreshChecks then shows as a single check mark.
    natures.fill(false);
    natures[static_cast<size_t>(index)] = true;
}

void MainWindow::setAnswerReader(Core::AnswerReader* reader)
{
    m_reader = reader;
    const QString reason = reader ? reader->speech().unavailableReason() : QString();
    // Reading aloud can be chosen only with a reader whose speech reports no reason for being
    // unavailable; the reason, if any, becomes the item's tooltip.
    m_actions.readAloud->setEnabled(reader && reason.isEmpty());
    m_actions.readAloud->setToolTip(reason.isEmpty() ? u"Každou odpověď přečte nahlas."_s : reason);
    refreshChecks();
}

void MainWindow::refreshChecks()
{
    const Core::MenuChecks& m = m_session.state.menus;
    const MenuActions& a = m_actions;
    // The check marks mirror the session state and are not kept anywhere else; refreshChecks runs
    // after every connected item, so a click the gate refused is undone here.
    a.saveTranscript->setChecked(m.transcript);
    a.transparency->setChecked(m.transparency);
    a.instantTyping->setChecked(m.fastWrite);
    a.grammarCheck->setChecked(m.grammarCheck);
    a.betterUnderstanding->setChecked(m_session.state.understanding);
    a.noKnowledge->setChecked(m.knowledge == Core::KnowledgeItem::None);
    a.smallKnowledge->setChecked(m.knowledge == Core::KnowledgeItem::Small);
    a.averageKnowledge->setChecked(m.knowledge == Core::KnowledgeItem::Normal);
    a.bigKnowledge->setChecked(m.knowledge == Core::KnowledgeItem::Big);
    a.geniusKnowledge->setChecked(m.knowledge == Core::KnowledgeItem::Genius);
    for (size_t i = 0; i < m.nature.size(); ++i)
        a.natures[i]->setChecked(m.nature[i]);
    a.animations->setChecked(m.animations);
    // Without a reader the read-aloud item is always unchecked.
    a.readAloud->setChecked(m_reader && m_reader->enabled());
}

QMenu* MainWindow::menu(const QString& name) const
{
    // A linear search by object name; an unknown name gives null.
    for (QMenu* m : m_menus)
        if (m->objectName() == name)
            return m;
    return nullptr;
}

void MainWindow::setDefaultMenuItems()
{
    const MenuActions& a = m_actions;
    // Each name used here is one that buildMenus gives to a menu, so each lookup finds its menu.
    menu(u"programMenu"_s)->setDefaultAction(a.quit);
    menu(u"settingsMenu"_s)->setDefaultAction(a.settings);
    menu(u"knowledgeMenu"_s)->setDefaultAction(a.bigKnowledge);
    menu(u"natureMenu"_s)->setDefaultAction(a.natures[0]);
    menu(u"lookMenu"_s)->setDefaultAction(a.originalLook);
    menu(u"helpMenu"_s)->setDefaultAction(a.help);
}

void MainWindow::setLocked(bool locked)
{
    // Read before the line is disabled, since disabling takes the focus away from it.
    const bool typing = m_input->hasFocus();
    m_locked = locked;
    m_input->setEnabled(!locked);
    // Keys typed meanwhile come to the window, which keeps them for the line.
    if (locked && (typing || !focusWidget()))
        setFocus(Qt::OtherFocusReason);
    // Keys gathered during the lock are inserted at the line's cursor, then the buffer is emptied.
    if (!locked && !m_typedAhead.isEmpty()) {
        m_input->insert(m_typedAhead);
        m_typedAhead.clear();
    }
    // Both the menus and their entries in the bar are switched off, which also stops
    // openSpecialMenu and, through m_locked, F10.
    for (QMenu* m : m_menus) {
        m->setEnabled(!locked);
        m->menuAction()->setEnabled(!locked);
    }
    if (!locked)
        m_input->setFocus();
}

void MainWindow::showUserName(const QString& name)
{
    // The shown text is the name followed by " :".
    m_userName->setText(name + u" :"_s);
    // Right-aligned against the input line: a longer name grows to the left, never gets cut.
    const QFontMetrics metrics(m_userName->font());
    // The width is at least 105 px and at most kUserNameRight; the text width gets 4 px more.
    // Example: text 150 px wide gives a width of 154 and an x of kUserNameRight − 154.
    const int width = std::min(kUserNameRight, std::max(105, metrics.horizontalAdvance(m_userName->text()) + 4));
    m_userName->setGeometry(kUserNameRight - width, m_input->y(), width, std::max(25, metrics.height()));
}

void MainWindow::showMood(const QString& label)
{
    m_mood->setText(label);
    // The mood label is fitted again, since the new text can be wider than the old one.
    placeControls();
}

void MainWindow::setBackgroundPicture(const QPixmap& picture)
{
    // The picture is kept so that backgroundPicture can hand it to the look.
    m_picture = picture;
    // The look paints a picture itself, at the window's size; only the plain grey is set here.
    if (!picture.isNull())
        return;
    QPalette colours = m_client->palette();
    colours.setColor(QPalette::Window, kGrey);
    m_client->setPalette(colours);
    m_client->update();
}

const QPixmap& MainWindow::backgroundPicture() const
{
    return m_picture;
}

void MainWindow::connectItem(QAction* action, std::function<void()> handler)
{
    connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] {
        // When acceptsMenuClick refuses, the handler is skipped but the check marks are still set
        // again, which undoes Qt's toggle of the clicked item.
        if (acceptsMenuClick())
            handler();
        refreshChecks();
    });
}

void MainWindow::openSpecialMenu(const QPoint& globalPosition)
{
    // Nothing opens while the window is locked, since setLocked disables the pop-up menu too.
    if (m_special->isEnabled())
        m_special->popup(globalPosition);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Any change in the client area's size moves the controls at once.
    if (watched == m_client && event->type() == QEvent::Resize)
        placeControls();
    if (watched == m_client && event->type() == QEvent::ContextMenu) {
        const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        // The background, the answer line and the lowest row open the pop-up; other labels do not.
        const QWidget* under = m_client->childAt(menuEvent->pos());
        if (!qobject_cast<const QLabel*>(under) || under == answerLine() || under == historyLine(8))
            openSpecialMenu(menuEvent->globalPos());
        // The request is always consumed here, whether or not the menu opened.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter is reported even while the window is locked.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        return;
    }
    // While locked, the input line is disabled and the focus is on the window, so plain keys come
    // here; those with Ctrl, Alt or Meta still go to the default handling.
    if (m_locked && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        if (event->key() == Qt::Key_Backspace) {
            // Backspace removes the last gathered character; an empty buffer stays empty.
            m_typedAhead.chop(1);
            emit userTyped();
            return;
        }
        const QString text = event->text();
        // Only text that starts with a printable character is gathered; other keys fall through.
        if (!text.isEmpty() && text.at(0).isPrint()) {
            m_typedAhead += text;
            emit userTyped();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Emitted before the base handler accepts the close.
    emit closing();
    QMainWindow::closeEvent(event);
}

void MainWindow::focusInEvent(QFocusEvent* event)
{
    QMainWindow::focusInEvent(event);
    emit focusedItself();
}

void MainWindow::leaveMenuBar()
{
    // Another menu or pop-up is still open, as when moving from one menu to the next, so the bar
    // is left as it is.
    if (QApplication::activePopupWidget())
        return;
    QMenuBar* bar = menuBar();
    if (bar->activeAction() || bar->hasFocus()) {
        // A synthetic Esc makes the bar leave its active state and give up the focus.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(bar, &escape);
    }
    // The window takes the activation back only when no window of the program has it.
    if (!QApplication::activeWindow() && isVisible())
        activateWindow();
    giveTypingBack();
}

void MainWindow::giveTypingBack()
{
    // Nothing is done while locked, disabled, hidden, with the input line disabled, or while a
    // modal window is up.
    if (m_locked || !isEnabled() || !m_input->isEnabled() || !isVisible() || QApplication::activeModalWidget())
        return;
    // Disabling the window may have cost it the activation; it takes it back unless another
    // window has it now.
    if (m_activeWhenDisabled && !QApplication::activeWindow())
        activateWindow();
    // The record is used once and then cleared.
    m_activeWhenDisabled = false;
    const QWidget* focus = focusWidget();
    // A disabled window drops the keyboard focus but may still name the widget that had it.
    if (!focus || focus == this || !focus->isEnabled() || !focus->isVisibleTo(this) ||
        (isActiveWindow() && !focus->hasFocus()))
        m_input->setFocus(Qt::OtherFocusReason);
}

bool MainWindow::event(QEvent* event)
{
    // A modal window over this one blocks it instead of disabling it; the same holds afterwards.
    if (event->type() == QEvent::WindowBlocked)
        m_activeWhenDisabled = m_activeWhenDisabled || isActiveWindow();
    else if (event->type() == QEvent::WindowUnblocked)
        QTimer::singleShot(0, this, &MainWindow::giveTypingBack);
    return QMainWindow::event(event);
}

void MainWindow::changeEvent(QEvent* event)
{
    // Whatever disabled the window or covered it (the tutorial, a dialog, a box) leaves the
    // keystrokes to the input line afterwards.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        m_activeWhenDisabled = m_activeWhenDisabled || isActiveWindow();
    if ((event->type() == QEvent::EnabledChange && isEnabled()) ||
        (event->type() == QEvent::ActivationChange && isActiveWindow()))
        QTimer::singleShot(0, this, &MainWindow::giveTypingBack);
    QMainWindow::changeEvent(event);
}

} // namespace Shell
