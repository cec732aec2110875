/*
 * Shows the conversation as a scrolling column of word-wrapped labels, newest first: the current
 * sentence in row 0, the answer line under it, then rows 1 to 8 in pairs of an older sentence (odd
 * rows) and its answer (even rows), and below them an open-ended list of still older labels. Each
 * label's height is a whole number of 15 px lines, found by laying its text out with QTextLayout
 * at the panel's current width; layout() then stacks every label under the one above it and sizes
 * the scrolled content. Each call to scroll pushes the exchanges one pair down, and the pair
 * leaving row 8 becomes new labels at the head of the older list. A small helper copies palette
 * changes from rows 7 and 8 onto those older labels.
 */
#include "HistoryPanel.h"

#include "Fonts.h"

#include <QAccessible>
#include <QLabel>
#include <QContextMenuEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

namespace {

// Design tops of rows 0 to 8 in window coordinates; only row 0's top is used by layout(), and the
// others set the first positions before layout() restacks them.
constexpr std::array<int, HistoryPanel::kRows> kRowTops{21, 54, 71, 88, 105, 122, 138, 154, 168};
// The answer line's design top, between row 0 at 21 and row 1 at 54.
constexpr int kAnswerTop = 38;

/// Lays a paragraph out in lines of the panel's width; `each` gets every line in turn.
template <typename Each>
void layOutLines(const QString& paragraph, const QFont& font, int width, Each each)
{
    // The same wrapping setup as HistoryRow::paintEvent, so fittedHeight counts exactly the lines
    // a row will draw.
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        each(line);
    }
    layout.endLayout();
}

/// A history row: lines at the same 15 px pitch the panel sizes rows by, and only whole lines,
/// so a row cut at its own edge never shows half a line of letters. Its text can be selected
/// with the mouse and copied.
class HistoryRow final : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (text().isEmpty())
            return;
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.setFont(font());
        const QFontMetrics metrics(font());
        // Each line sits centred in its 15 px band.
        const qreal inset = (HistoryPanel::kLineHeight - metrics.height()) / 2.0;
        // Only whole bands are drawn.
        painter.setClipRect(0, 0, width(), height() / HistoryPanel::kLineHeight * HistoryPanel::kLineHeight);
        // A selection is kept as a start and a length in the whole text, newlines included; -1 and
        // 0 mean nothing is selected.
        const int selectionStart = hasSelectedText() ? this->selectionStart() : -1;
        const int selectionLength = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
        int band = 0;
        int offset = 0; // where the paragraph starts in the whole text
        // Paragraphs are laid out one by one so that each can start on a fresh band, as the
        // newlines in the text ask.
        for (const QString& paragraph : text().split(u'\n')) {
            int paragraphLines = 0;
            QTextLayout layout(paragraph, font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width());
                // Line n of the whole text sits at n × 15 px plus the inset, whatever the font's
                // own line spacing is.
                line.setPosition(QPointF(0, (band + paragraphLines) * HistoryPanel::kLineHeight + inset));
                ++paragraphLines;
            }
            layout.endLayout();
            QList<QTextLayout::FormatRange> selections;
            if (selectionLength > 0) {
                // Converts the selection into this paragraph's own positions and clamps it to the
                // paragraph. Example: text "ab\ncd" with the selection starting at 1 with length 3
                // marks "b" in the first paragraph (offset 0, from 1 to 2) and "c" in the second
                // (offset 3, from 0 to 1).
                const int from = std::max(selectionStart - offset, 0);
                const int to = std::min(selectionStart + selectionLength - offset, static_cast<int>(paragraph.size()));
                if (to > from) {
                    QTextLayout::FormatRange range;
                    range.start = from;
                    range.length = to - from;
                    range.format.setBackground(palette().brush(QPalette::Highlight));
                    range.format.setForeground(palette().brush(QPalette::HighlightedText));
                    selections << range;
                }
            }
            layout.draw(&painter, QPointF(0, 0), selections);
            // An empty paragraph still takes one band, the same rule fittedHeight applies, so what
            // is drawn matches the height the row was given.
            band += std::max(1, paragraphLines);
            // The +1 steps over the newline that split() removed, which keeps `offset` in step
            // with selectionStart.
            offset += static_cast<int>(paragraph.size()) + 1;
        }
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        // Selected text gets the copy menu; otherwise the window decides.
        if (hasSelectedText())
            QLabel::contextMenuEvent(event);
        else
            event->ignore();
    }
};

/// The older rows take the colours the look gives the two oldest rows of the window.
class FollowColours final : public QObject
{
public:
    // The helper is owned by the row-7 label and listens to palette changes on rows 7 and 8;
    // `older` is the panel's own list, so labels added to it later are covered too.
    FollowColours(QLabel* sentences, QLabel* answers, const std::vector<QLabel*>& older)
        : QObject(sentences), m_sentences(sentences), m_answers(answers), m_older(older)
    {
        sentences->installEventFilter(this);
        answers->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Older labels at even indices are sentences and follow row 7; those at odd indices are
        // answers and follow row 8.
        if (event->type() == QEvent::PaletteChange)
            for (size_t i = 0; i < m_older.size(); ++i)
                if ((i % 2 == 0 ? m_sentences : m_answers) == watched)
                    m_older[i]->setPalette(static_cast<QLabel*>(watched)->palette());
        // Returning false lets the rows handle their own palette change as usual.
        return false;
    }

private:
    QLabel* m_sentences;
    QLabel* m_answers;
    const std::vector<QLabel*>& m_older;
};

// Every history label is created here: bold Arial 9, plain text, selectable but never focused, one
// line high and placed at `top` less the view's top because the rows live inside the scrolled
// content.
QLabel* makeRow(QWidget* parent, int top, const QString& name)
{
    auto* label = new HistoryRow(parent);
    label->setObjectName(name);
    label->setFont(arialBold9());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::NoFocus);
    label->setCursor(Qt::IBeamCursor);
    label->setGeometry(HistoryPanel::kLeft, top - HistoryPanel::kTop, HistoryPanel::kWidth, HistoryPanel::kLineHeight);
    return label;
}

// A function-local static holds the current sink, so it exists before first use and defaults to
// Qt's own accessibility update.
AccessibilitySink& accessibilitySink()
{
    static AccessibilitySink sink = &QAccessible::updateAccessibility;
    return sink;
}

} // namespace

void setAccessibilitySink(AccessibilitySink sink)
{
    // Passing null restores Qt's default sink instead of leaving no sink.
    accessibilitySink() = sink ? sink : &QAccessible::updateAccessibility;
}

HistoryPanel::HistoryPanel(QWidget* parent)
{
    m_view = new QScrollArea(parent);
    m_view->setObjectName(u"conversation"_s);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setWidgetResizable(false);
    m_view->setFocusPolicy(Qt::NoFocus);
    // The window's picture shows through the whole view.
    m_view->setAutoFillBackground(false);
    m_view->viewport()->setAutoFillBackground(false);
    m_content = new QWidget;
    m_content->setObjectName(u"conversationRows"_s);
    m_view->setWidget(m_content);
    // Set after setWidget, which turns it on.
    m_content->setAutoFillBackground(false);
    // Without a parent the view is 772 px wide (19 + 753); its height runs from the view's top at
    // 16 down to the classic bottom edge at 183, 167 px.
    m_view->setGeometry(0, kTop, parent ? parent->width() : kLeft + kWidth, kBottomEdge - kTop);
    m_content->resize(m_view->width(), m_view->height());
    // Rows get the object names historyRow0 to historyRow8 and start at their design tops.
    for (int i = 0; i < kRows; ++i)
        m_rows[static_cast<size_t>(i)] = makeRow(m_content, kRowTops[static_cast<size_t>(i)], u"historyRow%1"_s.arg(i));
    m_answer = makeRow(m_content, kAnswerTop, u"answer"_s);
    // The helper keeps a reference to m_older, so the older labels it recolours are whatever the
    // list holds when a palette change arrives.
    new FollowColours(m_rows[7], m_rows[8], m_older);
}

void HistoryPanel::setArea(int width, int bottom)
{
    m_view->setGeometry(0, kTop, width, bottom - kTop);
    // The rows end where they always ended against the window's right edge.
    m_width = kWidth + std::max(0, width - 794);
    // Every label is re-wrapped at the new width before layout() stacks them, since a wider panel
    // can need fewer lines.
    for (QLabel* label : m_rows)
        fit(label);
    fit(m_answer);
    for (QLabel* label : m_older)
        fit(label);
    layout(true);
}

int HistoryPanel::fittedHeight(const QLabel* label) const
{
    const QString text = label->text();
    // An empty label still takes one line, so empty rows keep their place in the column.
    if (text.isEmpty())
        return kLineHeight;
    int lines = 0;
    for (const QString& paragraph : text.split(u'\n')) {
        int paragraphLines = 0;
        layOutLines(paragraph, label->font(), m_width, [&](QTextLine&) { ++paragraphLines; });
        // Each paragraph takes at least one line. Example: "a\n\nb" is three paragraphs of one
        // line each, so the label is 45 px high.
        lines += std::max(1, paragraphLines);
    }
    return lines * kLineHeight;
}

void HistoryPanel::fit(QLabel* label)
{
    // While frozen, the answer line follows the new width but keeps its current height, whatever
    // its text now needs.
    if (label == m_answer && m_answerFrozen) {
        label->resize(m_width, label->height());
        return;
    }
    label->resize(m_width, fittedHeight(label));
}

void HistoryPanel::setRowText(int index, const QString& text)
{
    QLabel* label = m_rows[static_cast<size_t>(index)];
    label->setText(text);
    fit(label);
}

void HistoryPanel::keepOlder(const QString& sentence, const QString& answer)
{
    // While the two oldest rows are still empty, nothing is added to the older list.
    if (sentence.isEmpty() && answer.isEmpty())
        return;
    // The oldest rows of the window become the newest of the older ones, with their colours.
    const std::pair<QString, QLabel*> kept[] = {{answer, m_rows[8]}, {sentence, m_rows[7]}};
    // The answer is inserted at the head first and the sentence after it, so the list ends with
    // each sentence directly above its answer, newest pair first.
    for (const auto& [text, like] : kept) {
        // The label is placed at 0 for now; the next layout() moves it to its place under the
        // labels above it.
        QLabel* label = makeRow(m_content, 0, u"olderRow"_s);
        label->setText(text);
        // Colours and font are copied from rows 8 and 7 as they are at this moment; FollowColours
        // carries later palette changes over.
        label->setPalette(like->palette());
        label->setFont(like->font());
        fit(label);
        label->show();
        m_older.insert(m_older.begin(), label);
    }
}

QString HistoryPanel::transcript() const
{
    // Shown newest first, each sentence above its answer.
    QList<const QLabel*> shown{m_rows[0], m_answer};
    // The column order is row 0, the answer line, rows 1 to 8, then the older labels; that is
    // always an even count, read as sentence-and-answer pairs.
    for (int i = 1; i < kRows; ++i)
        shown << m_rows[static_cast<size_t>(i)];
    for (const QLabel* label : m_older)
        shown << label;
    QStringList lines;
    // Walks the pairs from the end backwards, so the oldest exchange comes first in the text and
    // each sentence stays above its answer.
    for (qsizetype i = shown.size() - 2; i >= 0; i -= 2)
        lines << shown[i]->text() << shown[i + 1]->text();
    // Empty rows, such as those not yet filled early in a conversation, leave no blank lines in
    // the copied text.
    lines.removeAll(QString());
    return lines.join(u'\n');
}

void HistoryPanel::scroll(const QString& sentence)
{
    // The pair in rows 7 and 8 leaves the rows here, before row 8 is overwritten.
    keepOlder(m_rows[7]->text(), m_rows[8]->text());
    const QString old6 = m_rows[6]->text();
    const QString old4 = m_rows[4]->text();
    const QString old2 = m_rows[2]->text();
    const QString oldAnswer = m_answer->text();
    // The even rows and the answer line are emptied after their texts were saved above; the odd
    // rows are left alone and read live below.
    for (QLabel* label : {m_rows[8], m_rows[6], m_rows[4], m_rows[2], m_answer}) {
        label->clear();
        label->resize(m_width, kLineHeight);
    }
    // Runs from the bottom up, so each odd row is read before it is overwritten: answers move 6→8,
    // 4→6, 2→4 and answer line→2, sentences move 5→7, 3→5, 1→3 and 0→1.
    setRowText(8, old6);
    setRowText(7, m_rows[5]->text());
    setRowText(6, old4);
    setRowText(5, m_rows[3]->text());
    setRowText(4, old2);
    setRowText(3, m_rows[1]->text());
    setRowText(2, oldAnswer);
    setRowText(1, m_rows[0]->text());
    // The answer line is emptied and hidden until the next answer is set.
    m_answer->clear();
    m_answer->hide();
    setRowText(0, sentence);
    // The newest exchange comes into view.
    m_view->verticalScrollBar()->setValue(0);
}

void HistoryPanel::layout(bool)
{
    // Only row 0 is placed at its design top; every other label's place follows from the heights
    // above it, so a multi-line row pushes all the later ones down.
    m_rows[0]->move(kLeft, kRowTops[0] - kTop);
    m_answer->move(kLeft, m_rows[0]->y() + m_rows[0]->height());
    m_rows[1]->move(kLeft, m_answer->y() + m_answer->height());
    QLabel* above = m_rows[1];
    const auto place = [&above](QLabel* label) {
        label->move(kLeft, above->y() + above->height());
        above = label;
    };
    // Rows 2 to 8 and then the older labels are chained one under another through `above`.
    for (int k = 2; k < kRows; ++k)
        place(m_rows[static_cast<size_t>(k)]);
    for (QLabel* label : m_older)
        place(label);
    // Empty rows keep their places but give nothing to scroll to.
    int bottom = 0;
    for (const QLabel* label : m_content->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (!label->text().isEmpty())
            bottom = std::max(bottom, label->y() + label->height());
    // The content is at least as tall as the viewport, and taller only when filled labels reach
    // past it, which brings the scroll bar up.
    m_content->resize(m_view->viewport()->width(), std::max(m_view->viewport()->height(), bottom));
}
void HistoryPanel::setAnswerText(const QString& text)
{
    // The new text is fitted at once, unless the answer line is frozen, in which case only its
    // width changes.
    m_answer->setText(text);
    fit(m_answer);
}

void HistoryPanel::announceAnswer()
{
    // Screen readers hear each new answer once it stands complete in the answer line.
    QAccessibleEvent changed(m_answer, QAccessible::NameChanged);
    // Two events go through the sink for the answer line: a name change first, then an alert.
    accessibilitySink()(&changed);
    QAccessibleEvent alert(m_answer, QAccessible::Alert);
    accessibilitySink()(&alert);
}

void HistoryPanel::setAnswerFrozen(bool frozen)
{
    // Unfreezing re-fits the answer line to its current text right away.
    m_answerFrozen = frozen;
    fit(m_answer);
}

} // namespace Shell
