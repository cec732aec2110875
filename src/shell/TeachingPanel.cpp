/*
 * Builds a hidden teaching form on a grid: five keywords, an answer with five further answers, a
 * required topic and a topic, four save buttons and two diagnostic labels. attach places the panel
 * and binds Ctrl+Shift+F12 to toggleDeveloperView. That toggle grows the window, and the widget
 * under it that holds the panel, by the room the panel needs, and later restores the recorded
 * sizes. Each save button passes its TemplateButton and the current fields to
 * Teaching::saveTemplate, then acts on the returned message, saved flag and clear request.
 * adoptDiagnostics swaps in the window's own labels, so the diagnostics are shown in a single
 * place.
 */
#include "TeachingPanel.h"

#include "MessageBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

TeachingPanel::TeachingPanel(QString appDir, QWidget* parent) : QWidget(parent), m_appDir(std::move(appDir))
{
    setObjectName(u"teachingPanel"_s);
    // The panel has its own plain background, whatever picture the window shows.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // A fixed light grey with black text, set through the palette the auto-filled background uses.
    palette.setBrush(QPalette::Window, QColor(212, 208, 200));
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(3);

    grid->addWidget(new QLabel(u"Klíčová slova"_s, this), 0, 0);
    // Row 0 holds the label and keyword fields in columns 1 to 5; keywords have no length limit,
    // unlike the answers.
    for (int i = 0; i < 5; ++i) {
        m_keywords[i] = new QLineEdit(this);
        m_keywords[i]->setObjectName(u"keyword%1"_s.arg(QString::number(i)));
        grid->addWidget(m_keywords[i], 0, i + 1);
    }
    grid->addWidget(new QLabel(u"Odpověď"_s, this), 1, 0);
    m_answer = new QLineEdit(this);
    m_answer->setObjectName(u"answer"_s);
    m_answer->setMaxLength(Teaching::kMaxAnswerLength);
    // The answer spans all five field columns of row 1.
    grid->addWidget(m_answer, 1, 1, 1, 5);
    grid->addWidget(new QLabel(u"Další odpovědi"_s, this), 2, 0);
    for (int i = 0; i < 5; ++i) {
        m_moreAnswers[i] = new QLineEdit(this);
        m_moreAnswers[i]->setObjectName(u"moreAnswer%1"_s.arg(QString::number(i)));
        m_moreAnswers[i]->setMaxLength(Teaching::kMaxAnswerLength);
        grid->addWidget(m_moreAnswers[i], 2, i + 1);
    }
    auto* topicLabel = new QLabel(u"Podle Tématu"_s, this);
    topicLabel->setObjectName(u"requiredTagLabel"_s);
    grid->addWidget(topicLabel, 3, 0);
    m_requiredTag = new QLineEdit(this);
    m_requiredTag->setObjectName(u"requiredTag"_s);
    grid->addWidget(m_requiredTag, 3, 1);
    auto* tagLabel = new QLabel(u"Téma"_s, this);
    tagLabel->setObjectName(u"tagLabel"_s);
    grid->addWidget(tagLabel, 3, 2);
    m_tag = new QLineEdit(this);
    m_tag->setObjectName(u"tag"_s);
    grid->addWidget(m_tag, 3, 3);
    m_saved = new QLabel(this);
    m_saved->setObjectName(u"saved"_s);
    grid->addWidget(m_saved, 3, 4);

    // The array order sets the object names save1 to save4 and the slots in m_buttons. button()
    // looks a slot up by the enum's integer value, so this order must match the enum's values.
    const std::pair<QString, Teaching::TemplateButton> buttons[] = {
        {u"Oznamovací klasická"_s, Teaching::TemplateButton::StatementClassic},
        {u"Oznamovací podle tématu"_s, Teaching::TemplateButton::StatementTopic},
        {u"Tázací klasická"_s, Teaching::TemplateButton::QuestionClassic},
        {u"Tázací podle tématu"_s, Teaching::TemplateButton::QuestionTopic},
    };
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(buttons[i].first, this);
        button->setObjectName(u"save%1"_s.arg(QString::number(i + 1)));
        button->setAutoDefault(false);
        const Teaching::TemplateButton which = buttons[i].second;
        // which is captured by value, so each button saves with its own template even after the
        // loop ends.
        connect(button, &QPushButton::clicked, this, [this, which] { save(which); });
        grid->addWidget(button, 4, i + 1);
        m_buttons[i] = button;
    }
    m_lastTag = new QLabel(this);
    m_lastTag->setObjectName(u"lastTag"_s);
    m_moodNumbers = new QLabel(this);
    m_moodNumbers->setObjectName(u"moodNumbers"_s);
    grid->addWidget(new QLabel(u"Téma odpovědi / nálada"_s, this), 5, 0);
    grid->addWidget(m_lastTag, 5, 1, 1, 2);
    grid->addWidget(m_moodNumbers, 5, 3, 1, 3);

    for (int column = 1; column <= 5; ++column)
        grid->setColumnStretch(column, 1);
    // Without a parent the panel is 794 wide; it stays hidden until the developer shortcut shows
    // it.
    resize(parent ? parent->width() : 794, kHeight);
    hide();
}

void TeachingPanel::attach(QWidget* window, int top)
{
    m_window = window;
    move(0, top);
    if (parentWidget())
        resize(parentWidget()->width(), kHeight);
    // The shortcut belongs to the window and works while any of its widgets has focus.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12), window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &TeachingPanel::toggleDeveloperView);
}

void TeachingPanel::adoptDiagnostics(QLabel* tag, QLabel* moodNumbers)
{
    // The cast relies on the layout being the grid built in the constructor.
    auto* grid = static_cast<QGridLayout*>(layout());
    const std::pair<QLabel**, QLabel*> swaps[] = {{&m_lastTag, tag}, {&m_moodNumbers, moodNumbers}};
    for (const auto& [mine, theirs] : swaps) {
        if (!theirs)
            continue;
        // replaceWidget returns the layout item that held the old label, and that item is deleted
        // here. The old label is then deleted and the window's label is reparented into the same
        // cell. The member now points to it, so showDiagnostics and the accessors use the adopted
        // label. A null argument keeps the panel's own label.
        delete grid->replaceWidget(*mine, theirs); // the layout item of the old label is ours
        delete *mine;
        theirs->setParent(this);
        theirs->show();
        *mine = theirs;
    }
}

void TeachingPanel::toggleDeveloperView()
{
    if (!m_window)
        return;
    // The widget right below the window that holds the panel keeps its own height meanwhile.
    QWidget* host = this;
    // If the panel sits in a content widget whose parent is the window, host is that content
    // widget; if the panel's parent is the window itself, host is the panel.
    while (host->parentWidget() && host->parentWidget() != m_window)
        host = host->parentWidget();
    if (isHidden()) {
        // As tall as the font and the style need, so no button or label is cut.
        resize(parentWidget() ? parentWidget()->width() : width(), std::max(kHeight, sizeHint().height()));
        // The sizes are recorded before anything changes; the else branch restores exactly these.
        m_restore = {m_window->height(), host->minimumHeight(), host->maximumHeight(), m_window->minimumSize(),
                     m_window->maximumSize()};
        // The panel's bottom is taken in host coordinates. At top 400 with height 176 inside a
        // host 480 high, bottom is 576 and extra is 96, so the host becomes 576 high and the
        // window grows by 96.
        const int bottom = host == this ? height() : mapTo(host, QPoint(0, height())).y();
        const int extra = std::max(0, bottom - host->height());
        // Shown first: the window then keeps the conversation where it is and adds the room below.
        show();
        raise();
        if (host != this)
            host->setFixedHeight(host->height() + extra);
        // setFixedHeight sets the minimum and maximum together, which is why both were saved.
        m_window->setFixedHeight(m_window->height() + extra);
        keepOnScreen();
    } else {
        hide();
        if (host != this) {
            host->setMinimumHeight(m_restore.hostMinimum);
            host->setMaximumHeight(m_restore.hostMaximum);
        }
        m_window->setMinimumSize(m_restore.windowMinimum);
        m_window->setMaximumSize(m_restore.windowMaximum);
        // The old height is applied after the limits are restored, so the limits cannot clip it;
        // the width stays as it is.
        m_window->resize(m_window->width(), m_restore.windowHeight);
    }
}

void TeachingPanel::keepOnScreen()
{
    const QScreen* screen = m_window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = m_window->frameGeometry();
    // If the frame ends at 1100 and the free area at 1039, the window moves up 61, but never above
    // the free area's top.
    if (frame.bottom() > area.bottom())
        m_window->move(m_window->x(), std::max(area.top(), m_window->y() - (frame.bottom() - area.bottom())));
}

// The five further answers are left as they are; only clearFields empties those.
void TeachingPanel::clearForTurn()
{
    for (QLineEdit* field : m_keywords)
        field->clear();
    m_answer->clear();
    m_requiredTag->clear();
    m_tag->clear();
    m_saved->clear();
}

void TeachingPanel::showDiagnostics(const QString& tag, const QString& moodNumbers)
{
    m_lastTag->setText(tag);
    m_moodNumbers->setText(moodNumbers);
}

Teaching::TeachingFields TeachingPanel::fields() const
{
    Teaching::TeachingFields f;
    for (int i = 0; i < 5; ++i) {
        f.keywords[i] = m_keywords[i]->text();
        f.moreAnswers[i] = m_moreAnswers[i]->text();
    }
    f.answer = m_answer->text();
    f.requiredTag = m_requiredTag->text();
    f.tag = m_tag->text();
    return f;
}

void TeachingPanel::clearFields()
{
    for (QLineEdit* field : m_keywords)
        field->clear();
    for (QLineEdit* field : m_moreAnswers)
        field->clear();
    m_answer->clear();
    m_requiredTag->clear();
    m_tag->clear();
}

void TeachingPanel::save(Teaching::TemplateButton button)
{
    const Teaching::TeachingResult result = Teaching::saveTemplate(m_appDir, button, fields());
    if (!result.message.isEmpty())
        messageBox(window(), result.message, result.title);
    if (result.saved)
        m_saved->setText(u"Uloženo"_s);
    if (result.clearFields)
        clearFields();
}

} // namespace Shell
