#pragma once

#include <QString>

#include <array>
#include <vector>

class QAccessibleEvent;
class QLabel;
class QScrollArea;
class QWidget;

namespace Shell {

/// Where the announcements for assistive technology go; tests can listen in, since a test
/// platform may have no accessibility bridge to deliver them.
using AccessibilitySink = void (*)(QAccessibleEvent* event);
void setAccessibilitySink(AccessibilitySink sink);

/// The conversation, newest first: the current sentence, the answer line and the older exchanges
/// below, in a view that scrolls back to the start of the conversation. At the classic size the
/// first ten rows stand where they always stood; older exchanges follow them out of view.
class HistoryPanel
{
public:
    static constexpr int kRows = 9;
    static constexpr int kLineHeight = 15;  // one text line
    static constexpr int kTop = 16;         // the view's top edge in the window
    static constexpr int kBottomEdge = 183; // the view's bottom edge at the classic size
    static constexpr int kLeft = 19;
    static constexpr int kWidth = 753;

    explicit HistoryPanel(QWidget* parent);

    QLabel* row(int index) const { return m_rows[static_cast<size_t>(index)]; }
    QLabel* answerLine() const { return m_answer; }
    /// The exchanges older than the rows, newest first: a sentence, then its answer.
    const std::vector<QLabel*>& olderRows() const { return m_older; }
    QScrollArea* view() const { return m_view; }
    /// The whole conversation as plain text, oldest first.
    QString transcript() const;
    /// The view's size in the window: the window's width and the height down to its bottom edge.
    void setArea(int width, int bottom);

    /// Moves everything down by one exchange and puts `sentence` in the top row.
    void scroll(const QString& sentence);
    /// Places every row under the one above it; the view shows what fits and scrolls to the rest.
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
    void keepOlder(const QString& sentence, const QString& answer);

    QScrollArea* m_view = nullptr;
    QWidget* m_content = nullptr;
    std::array<QLabel*, kRows> m_rows{};
    QLabel* m_answer = nullptr;
    std::vector<QLabel*> m_older;
    int m_width = kWidth;
    bool m_answerFrozen = false;
};

} // namespace Shell
