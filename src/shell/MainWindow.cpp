#include "MainWindow.h"

#include "Appearance.h"
#include "DrmlikVersion.h"
#include "Fonts.h"
#include "InputLine.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

const QColor MainWindow::kInputColor(0, 0, 192);
const QColor MainWindow::kFadedInputColor(252, 252, 255);

namespace {

const QColor kGrey(192, 192, 192);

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
void fitToText(QLabel* label, int left, int width, int height)
{
    const QFontMetrics metrics(label->font());
    const int needed = std::max(width, metrics.horizontalAdvance(label->text()) + 2);
    const int x = std::min(left, MainWindow::kClientWidth - needed);
    label->setGeometry(std::max(0, x), label->y(), std::min(needed, MainWindow::kClientWidth),
                       std::max(height, metrics.height()));
}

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
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        setLabelColor(label, {color.red(), color.green(), color.blue()});
        return;
    }
    QPalette colours = widget->palette();
    colours.setColor(qobject_cast<QLineEdit*>(widget) ? QPalette::Text : QPalette::WindowText, color);
    widget->setPalette(colours);
}

QColor textColor(const QWidget* widget)
{
    return widget->palette().color(qobject_cast<const QLineEdit*>(widget) ? QPalette::Text : QPalette::WindowText);
}

MainWindow::MainWindow(Core::Session& session, QWidget* parent)
    : QMainWindow(parent)
    , m_session(session)
{
    setObjectName(u"chat"_s);
    setWindowTitle(QStringLiteral("Drmlik Verze " DRMLIK_VERSION));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    buildControls();
    buildMenus();
    // F10 opens the menu bar, so every item is in reach without a mouse.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] {
        if (!m_locked && !m_menus.empty())
            menuBar()->setActiveAction(m_menus.front()->menuAction());
    });
    // The window's size is fixed: the controls below the client area must never come into view.
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}

MainWindow::~MainWindow()
{
    emit destroying();
}

QLineEdit* MainWindow::inputLine() const
{
    return m_ja;
}

void MainWindow::buildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(u"client"_s);
    client->setAutoFillBackground(true);
    QPalette grey = client->palette();
    grey.setColor(QPalette::Window, kGrey);
    client->setPalette(grey);
    client->setFixedSize(kClientWidth, kClientHeight);
    client->installEventFilter(this);
    m_client = client;
    setCentralWidget(client);

    m_shape1 = new QFrame(client);
    m_shape1->setObjectName(u"Shape1"_s);
    m_shape1->setGeometry(15, 16, 762, 171);
    m_shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_shape1->setLineWidth(1);
    m_shape1->setAutoFillBackground(true);
    QPalette white = m_shape1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    m_shape1->setPalette(white);
    m_shape1->hide();

    m_history = std::make_unique<HistoryPanel>(client);

    m_ja = new InputLine(client);
    m_ja->setGeometry(224, 208, 473, 19);
    m_ja->setAccessibleName(u"Sem mi napiš větu."_s);

    m_label1 = makeLabel(client, u"Label1"_s, {112, 208, 105, 25}, verdanaBold(15));
    m_label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_label1->setBuddy(m_ja);

    m_label7 = makeLabel(client, u"Label7"_s, {711, 209, 73, 17}, verdanaBold(13));
    m_label7->setText(u"Průměrná"_s);
    m_label7->setToolTip(u"UKazatel nálady"_s);
    m_label7->setAccessibleDescription(u"UKazatel nálady"_s);
    setTextColor(m_label7, kGrey);
    fitToText(m_label7, 711, 73, 17);

    m_label8 = makeLabel(client, u"Label8"_s, {696, 0, 97, 17}, verdanaBold(9));
    m_label8->setText(QStringLiteral("Drmlik Verze " DRMLIK_VERSION));
    m_label8->setToolTip(u"Verze Drmliku"_s);
    setTextColor(m_label8, kGrey);
    fitToText(m_label8, 696, 97, 17);

    // Below the visible area: present for the turn and the teaching console, never seen.
    m_hidden = new QWidget(client);
    m_hidden->setObjectName(u"hiddenArea"_s);
    m_hidden->setGeometry(0, kClientHeight + 10, kClientWidth, 400);
    m_label5 = makeLabel(m_hidden, u"Label5"_s, {0, 0, 200, 17}, arialBold9());
    m_label6 = makeLabel(m_hidden, u"Label6"_s, {0, 20, 400, 17}, arialBold9());

    setTextColor(m_history->answerLine(), QColor(255, 0, 0));
    for (int i = 0; i < HistoryPanel::kRows; ++i)
        setTextColor(m_history->row(i), i != 0 && i % 2 == 0 ? QColor(255, 0, 0) : QColor(0, 0, 255));
}

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    MenuActions& a = m_actions;

    QMenu* prog = bar->addMenu(u"Program"_s);
    prog->setObjectName(u"Prog"_s);
    a.regist = addItem(prog, u"regist"_s, u"Znovu registrovat"_s);
    a.ulozeni = addItem(prog, u"ulozeni"_s, u"Ukládat rozhovor do souboru"_s, QKeySequence(u"Ctrl+U"_s), true);
    prog->addSeparator()->setObjectName(u"sep1"_s);
    a.kon = addItem(prog, u"kon"_s, u"Konec"_s, QKeySequence(u"Ctrl+K"_s));

    QMenu* options = bar->addMenu(u"Nastavení"_s);
    options->setObjectName(u"options"_s);
    a.mainopt = addItem(options, u"mainopt"_s, u"Nastavení"_s, QKeySequence(u"F11"_s));
    options->addSeparator()->setObjectName(u"sep2"_s);
    a.transp = addItem(options, u"transp"_s, u"Průhledné"_s, {}, true);
    a.fastwrite = addItem(options, u"fastwrite"_s, u"Okamžité psaní"_s, QKeySequence(u"Ctrl+P"_s), true);
    a.chGram = addItem(options, u"chGram"_s, u"Kontrola gramatiky"_s, QKeySequence(u"Ctrl+G"_s), true);
    a.porozumeni = addItem(options, u"porozumeni"_s, u"Lepší porozumění"_s, {}, true);
    a.RychVyp = addItem(options, u"RychVyp"_s, u"Rychlost vypisování textu"_s);
    a.PrKeSp = addItem(options, u"PrKeSp"_s, u"Určení programů ke spouštění"_s);
    a.FontColor = addItem(options, u"FontColor"_s, u"Písmo tmavé/světlé"_s, QKeySequence(u"Ctrl+B"_s));

    QMenu* learn = bar->addMenu(u"Vzdělanost"_s);
    learn->setObjectName(u"learn"_s);
    a.vypnac = addItem(learn, u"vypnac"_s, u"Žádná (nenačítá z databází)"_s, {}, true);
    a.small = addItem(learn, u"small"_s, u"Malá"_s, QKeySequence(u"F5"_s), true);
    a.normal = addItem(learn, u"normal"_s, u"Průměrná"_s, QKeySequence(u"F6"_s), true);
    a.big = addItem(learn, u"big"_s, u"Velká"_s, QKeySequence(u"F7"_s), true);
    a.genius = addItem(learn, u"genius"_s, u"Génius"_s, QKeySequence(u"F8"_s), true);

    QMenu* charisma = bar->addMenu(u"Povaha"_s);
    charisma->setObjectName(u"charisma"_s);
    static const char16_t* const natureItems[] = {u"chStroj",    u"chKlidna", u"chVesela",  u"chUmirnena",
                                                  u"chNaladova", u"chMrzuta", u"chVztekla", u"chNeduveriva"};
    for (int i = 0; i < 8; ++i)
        a.natures[static_cast<size_t>(i)] = addItem(charisma, QString::fromUtf16(natureItems[i]),
                                                    Core::natureNames()[static_cast<size_t>(i)], {}, true);

    QMenu* lookable = bar->addMenu(u"Vzhled"_s);
    lookable->setObjectName(u"lookable"_s);
    a.chooseskin = addItem(lookable, u"chooseskin"_s, u"Nastav ..."_s, {}, true);
    lookable->addSeparator()->setObjectName(u"sep4"_s);
    a.laNormal = addItem(lookable, u"laNormal"_s, u"Originální"_s, {}, true);
    QMenu* clouds = lookable->addMenu(u"Oblaka"_s);
    clouds->setObjectName(u"clouds"_s);
    a.clnoon = addItem(clouds, u"clnoon"_s, u"Poledne"_s, {}, true);
    a.clevening = addItem(clouds, u"clevening"_s, u"Večer"_s, {}, true);
    a.clnight = addItem(clouds, u"clnight"_s, u"Noc"_s, {}, true);
    lookable->addSeparator()->setObjectName(u"spr"_s);
    a.Animations = addItem(lookable, u"Animations"_s, u"Animace"_s, QKeySequence(u"Ctrl+A"_s), true);

    QMenu* help = bar->addMenu(u"Nápověda"_s);
    help->setObjectName(u"help"_s);
    a.index = addItem(help, u"index"_s, u"Nápověda"_s, QKeySequence(u"F1"_s));
    help->addSeparator()->setObjectName(u"sep3"_s);
    a.tutor = addItem(help, u"tutor"_s, u"Tutoriál"_s, QKeySequence(u"Ctrl+T"_s));
    a.credits = addItem(help, u"credits"_s, u"O autorech"_s);
    a.aboutme = addItem(help, u"aboutme"_s, u"O programu"_s);

    m_special = new QMenu(u"Special"_s, this);
    m_special->setObjectName(u"SpecialMenu"_s);
    a.mainopt2 = addItem(m_special, u"mainopt2"_s, u"Nastavení"_s);
    a.index2 = addItem(m_special, u"index2"_s, u"Nápověda"_s);
    a.kon2 = addItem(m_special, u"kon2"_s, u"Konec"_s);

    m_menus = {prog, options, learn, charisma, lookable, help, m_special};

    // The window's shortcuts must reach the menus even while the input line has the focus.
    QList<QKeySequence> shortcuts;
    for (QAction* action : findChildren<QAction*>())
        if (!action->shortcut().isEmpty())
            shortcuts << action->shortcut();
    m_ja->setWindowShortcuts(shortcuts);

    const auto guarded = [this](QAction* action, std::function<void()> handler) {
        connectItem(action, std::move(handler));
    };
    guarded(a.regist, [this] { emit registrationRequested(); });
    guarded(a.ulozeni, [this] { emit transcriptToggleRequested(); });
    guarded(a.kon, [this] { emit endRequested(); });
    guarded(a.kon2, [this] { emit endRequested(); });
    guarded(a.RychVyp, [this] { emit typingSpeedRequested(); });
    guarded(a.fastwrite, [this] { m_session.state.menus.fastWrite = !m_session.state.menus.fastWrite; });
    guarded(a.chGram, [this] { m_session.state.menus.grammarCheck = !m_session.state.menus.grammarCheck; });
    guarded(a.porozumeni, [this] { m_session.state.understanding = !m_session.state.understanding; });
    const std::array<QAction*, 5> levels{a.vypnac, a.small, a.normal, a.big, a.genius};
    for (int level = 0; level < 5; ++level)
        guarded(levels[static_cast<size_t>(level)], [this, level] { chooseKnowledge(level); });
    for (int i = 0; i < 8; ++i)
        guarded(a.natures[static_cast<size_t>(i)], [this, i] { chooseNature(i); });
    refreshChecks();
}

void MainWindow::chooseKnowledge(int level)
{
    Core::MenuChecks& m = m_session.state.menus;
    if (level == 0 && m.knowledge == Core::KnowledgeItem::None)
        return;
    m.knowledge = Core::knowledgeItemFor(level);
    m_session.state.databasesOff = level == 0;
}

void MainWindow::chooseNature(int index)
{
    auto& natures = m_session.state.menus.nature;
    natures.fill(false);
    natures[static_cast<size_t>(index)] = true;
}

void MainWindow::refreshChecks()
{
    const Core::MenuChecks& m = m_session.state.menus;
    const MenuActions& a = m_actions;
    a.ulozeni->setChecked(m.transcript);
    a.transp->setChecked(m.transparency);
    a.fastwrite->setChecked(m.fastWrite);
    a.chGram->setChecked(m.grammarCheck);
    a.porozumeni->setChecked(m_session.state.understanding);
    a.vypnac->setChecked(m.knowledge == Core::KnowledgeItem::None);
    a.small->setChecked(m.knowledge == Core::KnowledgeItem::Small);
    a.normal->setChecked(m.knowledge == Core::KnowledgeItem::Normal);
    a.big->setChecked(m.knowledge == Core::KnowledgeItem::Big);
    a.genius->setChecked(m.knowledge == Core::KnowledgeItem::Genius);
    for (size_t i = 0; i < m.nature.size(); ++i)
        a.natures[i]->setChecked(m.nature[i]);
    a.Animations->setChecked(m.animations);
}

QMenu* MainWindow::menu(const QString& name) const
{
    for (QMenu* m : m_menus)
        if (m->objectName() == name)
            return m;
    return nullptr;
}

void MainWindow::setDefaultMenuItems()
{
    const MenuActions& a = m_actions;
    menu(u"Prog"_s)->setDefaultAction(a.kon);
    menu(u"options"_s)->setDefaultAction(a.mainopt);
    menu(u"learn"_s)->setDefaultAction(a.big);
    menu(u"charisma"_s)->setDefaultAction(a.natures[0]);
    menu(u"lookable"_s)->setDefaultAction(a.laNormal);
    menu(u"help"_s)->setDefaultAction(a.index);
}

void MainWindow::setLocked(bool locked)
{
    m_locked = locked;
    m_ja->setEnabled(!locked);
    for (QMenu* m : m_menus) {
        m->setEnabled(!locked);
        m->menuAction()->setEnabled(!locked);
    }
    if (!locked)
        m_ja->setFocus();
}

void MainWindow::showUserName(const QString& name)
{
    m_label1->setText(name + u" :"_s);
    // Right-aligned against the input line: a longer name grows to the left, never gets cut.
    const QFontMetrics metrics(m_label1->font());
    const int width = std::min(kLabel1Right, std::max(105, metrics.horizontalAdvance(m_label1->text()) + 4));
    m_label1->setGeometry(kLabel1Right - width, 208, width, std::max(25, metrics.height()));
}

void MainWindow::showMood(const QString& label)
{
    m_label7->setText(label);
    fitToText(m_label7, 711, 73, 17);
}

void MainWindow::setBackgroundPicture(const QPixmap& picture)
{
    m_picture = picture;
    QPalette colours = m_client->palette();
    if (picture.isNull())
        colours.setColor(QPalette::Window, kGrey);
    else
        colours.setBrush(QPalette::Window, QBrush(picture));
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
        if (acceptsMenuClick())
            handler();
        refreshChecks();
    });
}

void MainWindow::openSpecialMenu(const QPoint& globalPosition)
{
    if (m_special->isEnabled())
        m_special->popup(globalPosition);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_client && event->type() == QEvent::ContextMenu) {
        const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        // The background, the answer line and the lowest row open the pop-up; other labels do not.
        const QWidget* under = m_client->childAt(menuEvent->pos());
        if (!under || under == m_shape1 || under == answerLine() || under == historyLine(8))
            openSpecialMenu(menuEvent->globalPos());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    emit closing();
    QMainWindow::closeEvent(event);
}

void MainWindow::focusInEvent(QFocusEvent* event)
{
    QMainWindow::focusInEvent(event);
    emit focusedItself();
}

void MainWindow::giveTypingBack()
{
    if (m_locked || !isEnabled() || !m_ja->isEnabled() || !isVisible() || QApplication::activeModalWidget())
        return;
    // Disabling the window may have cost it the activation; it takes it back unless another
    // window has it now.
    if (m_activeWhenDisabled && !QApplication::activeWindow())
        activateWindow();
    m_activeWhenDisabled = false;
    const QWidget* focus = focusWidget();
    // A disabled window drops the keyboard focus but may still name the widget that had it.
    if (!focus || focus == this || !focus->isEnabled() || !focus->isVisibleTo(this) ||
        (isActiveWindow() && !focus->hasFocus()))
        m_ja->setFocus(Qt::OtherFocusReason);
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
    // No maximising: a window manager that offers it anyway gets the normal size back.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        setWindowState(windowState() & ~Qt::WindowMaximized);
    QMainWindow::changeEvent(event);
}

} // namespace Shell
