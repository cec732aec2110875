#pragma once

#include <QString>

#include <array>

class QAccessibleEvent;
class QLabel;
class QWidget;

namespace Shell {

/// Where the announcements for assistive technology go; tests can listen in, since a test
/// platform may have no accessibility bridge to deliver them.
using AccessibilitySink = void (*)(QAccessibleEvent* event);
void setAccessibilitySink(AccessibilitySink sink);

/// The ten word-wrapping rows of the conversation: the current sentence, the answer line `odp`
/// and four older exchanges below, cut off at the panel's bottom edge.
class HistoryPanel
{
public:
    static constexpr int kRows = 9;         // Label2(0) … Label2(8)
    static constexpr int kLineHeight = 15;  // one text line
    static constexpr int kBottomEdge = 183; // rows are hidden or cut here
    static constexpr int kLeft = 19;
    static constexpr int kWidth = 753;

    explicit HistoryPanel(QWidget* parent);

    QLabel* row(int index) const { return m_rows[static_cast<size_t>(index)]; }
    QLabel* answerLine() const { return m_answer; }

    /// Moves everything down by one exchange and puts `sentence` in the top row.
    void scroll(const QString& sentence);
    /// Places every row under the one above it, hides rows below the edge, cuts a straddling one.
    void layout(bool afterPresenting);
    /// The answer line's text; while frozen it keeps the size it has.
    void setAnswerText(const QString& text);
    void setAnswerFrozen(bool frozen);
    /// Tells assistive technology that a new answer stands in the answer line.
    void announceAnswer();

    /// The height a row of this text takes: whole lines of 15 px, at least one.
    int fittedHeight(const QLabel* label) const;

private:
    void setRowText(int index, const QString& text);
    void fit(QLabel* label);

    std::array<QLabel*, kRows> m_rows{};
    QLabel* m_answer = nullptr;
    bool m_answerFrozen = false;
};

} // namespace Shell
