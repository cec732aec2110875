#include "HistoryPanel.h"

#include "Fonts.h"

#include <QAccessible>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

namespace {

constexpr std::array<int, HistoryPanel::kRows> kRowTops{21, 54, 71, 88, 105, 122, 138, 154, 168};
constexpr int kAnswerTop = 38;

/// Lays a paragraph out in lines of the panel's width; `each` gets every line in turn.
template <typename Each>
void layOutLines(const QString& paragraph, const QFont& font, int width, Each each)
{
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
/// so a row cut at the panel's edge never shows half a line of letters.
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
        int band = 0;
        for (const QString& paragraph : text().split(u'\n')) {
            int paragraphLines = 0;
            QTextLayout layout(paragraph, font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width());
                line.setPosition(QPointF(0, (band + paragraphLines) * HistoryPanel::kLineHeight + inset));
                ++paragraphLines;
            }
            layout.endLayout();
            for (int i = 0; i < layout.lineCount(); ++i) {
                const QTextLine line = layout.lineAt(i);
                if ((band + i + 1) * HistoryPanel::kLineHeight > height())
                    return;
                line.draw(&painter, QPointF(0, 0));
            }
            band += std::max(1, paragraphLines);
        }
    }
};

QLabel* makeRow(QWidget* parent, int top, const QString& name)
{
    auto* label = new HistoryRow(parent);
    label->setObjectName(name);
    label->setFont(arialBold9());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(HistoryPanel::kLeft, top, HistoryPanel::kWidth, HistoryPanel::kLineHeight);
    return label;
}

AccessibilitySink& accessibilitySink()
{
    static AccessibilitySink sink = &QAccessible::updateAccessibility;
    return sink;
}

} // namespace

void setAccessibilitySink(AccessibilitySink sink)
{
    accessibilitySink() = sink ? sink : &QAccessible::updateAccessibility;
}

HistoryPanel::HistoryPanel(QWidget* parent)
{
    for (int i = 0; i < kRows; ++i)
        m_rows[static_cast<size_t>(i)] = makeRow(parent, kRowTops[static_cast<size_t>(i)], u"Label2_%1"_s.arg(i));
    m_answer = makeRow(parent, kAnswerTop, u"odp"_s);
}

int HistoryPanel::fittedHeight(const QLabel* label) const
{
    const QString text = label->text();
    if (text.isEmpty())
        return kLineHeight;
    int lines = 0;
    for (const QString& paragraph : text.split(u'\n')) {
        int paragraphLines = 0;
        layOutLines(paragraph, label->font(), kWidth, [&](QTextLine&) { ++paragraphLines; });
        lines += std::max(1, paragraphLines);
    }
    return lines * kLineHeight;
}

void HistoryPanel::fit(QLabel* label)
{
    // The lowest row keeps its one line whatever it holds.
    if (label == m_rows[8])
        return;
    if (label == m_answer && m_answerFrozen)
        return;
    label->resize(kWidth, fittedHeight(label));
}

void HistoryPanel::setRowText(int index, const QString& text)
{
    QLabel* label = m_rows[static_cast<size_t>(index)];
    label->setText(text);
    fit(label);
}

void HistoryPanel::scroll(const QString& sentence)
{
    const QString old6 = m_rows[6]->text();
    const QString old4 = m_rows[4]->text();
    const QString old2 = m_rows[2]->text();
    const QString oldAnswer = m_answer->text();
    for (QLabel* label : {m_rows[8], m_rows[6], m_rows[4], m_rows[2], m_answer}) {
        label->clear();
        label->resize(kWidth, kLineHeight);
    }
    setRowText(8, old6);
    setRowText(7, m_rows[5]->text());
    setRowText(6, old4);
    setRowText(5, m_rows[3]->text());
    setRowText(4, old2);
    setRowText(3, m_rows[1]->text());
    setRowText(2, oldAnswer);
    setRowText(1, m_rows[0]->text());
    m_answer->clear();
    m_answer->hide();
    setRowText(0, sentence);
}

void HistoryPanel::layout(bool afterPresenting)
{
    m_answer->move(kLeft, m_rows[0]->y() + m_rows[0]->height());
    m_rows[1]->move(kLeft, m_answer->y() + m_answer->height());
    for (int k = 1; k < kRows - 1; ++k)
        m_rows[static_cast<size_t>(k + 1)]->move(kLeft, m_rows[static_cast<size_t>(k)]->y() +
                                                            m_rows[static_cast<size_t>(k)]->height());
    for (int k = 1; k < kRows; ++k) {
        QLabel* label = m_rows[static_cast<size_t>(k)];
        const int top = label->y();
        const bool hidden = afterPresenting ? top >= kBottomEdge : top > kBottomEdge;
        label->setVisible(!hidden);
        if (top < kBottomEdge && top + label->height() > kBottomEdge)
            label->resize(kWidth, kBottomEdge - top);
    }
}

void HistoryPanel::setAnswerText(const QString& text)
{
    m_answer->setText(text);
    fit(m_answer);
}

void HistoryPanel::announceAnswer()
{
    // Screen readers hear each new answer once it stands complete in the answer line.
    QAccessibleEvent changed(m_answer, QAccessible::NameChanged);
    accessibilitySink()(&changed);
    QAccessibleEvent alert(m_answer, QAccessible::Alert);
    accessibilitySink()(&alert);
}

void HistoryPanel::setAnswerFrozen(bool frozen)
{
    m_answerFrozen = frozen;
    fit(m_answer);
}

} // namespace Shell
