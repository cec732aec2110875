/*
 * Shows the progress window while the knowledge is loaded, as the loader's LoadProgress receiver:
 * a status line, a bar with a percentage, and eight OK marks that appear as each section finishes.
 * The loader calls status, percent and mark, and each of them changes a widget and then runs
 * redraw. redraw processes pending events other than user input, so the window repaints while the
 * load keeps the thread busy. The remaining getters read the shown state back.
 */
#include "LoadingWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

namespace {

constexpr int kBarTop = 62;

// The framed strip with the dark-red line whose right end moves.
class ProgressStrip final : public QWidget
{
public:
    using QWidget::QWidget;
    // The bar's right end, in strip coordinates; at Knowledge::kBarStart the bar is empty.
    int end = Knowledge::kBarStart;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QColor(64, 64, 64));
        // The frame begins 3 px left of the bar's start and is drawn one pixel wider and higher
        // than the size given, around the 6 px high fill.
        painter.drawRect(Knowledge::kBarStart - 3, 0, Knowledge::kBarLength + 5, 13);
        // Nothing is filled until the end has moved past the start; the fill then runs from the
        // start to `end`.
        if (end > Knowledge::kBarStart)
            painter.fillRect(Knowledge::kBarStart, 4, end - Knowledge::kBarStart, 6, QColor(128, 0, 0));
    }
};

QLabel* text(QWidget* parent, const QString& caption, int x, int y, int width = 200)
{
    auto* label = new QLabel(caption, parent);
    label->setGeometry(x, y, width, 18);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

} // namespace

LoadingWindow::LoadingWindow(const QPixmap& picture, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_picture(picture)
{
    setObjectName(u"nacitani"_s);
    setWindowTitle(u"Načítá se."_s);
    setFixedSize(500, 260);

    QLabel* heading = text(this, u"Program se načítá - čekejte prosím."_s, 0, 14, 500);
    heading->setAlignment(Qt::AlignHCenter);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    heading->setFont(bold);

    // The three scale captions sit 18 px above the bar, at its start, its middle and its end.
    text(this, u"0"_s, Knowledge::kBarStart - 3, kBarTop - 18, 20);
    QLabel* half = text(this, u"50"_s, Knowledge::kBarStart + Knowledge::kBarLength / 2 - 10, kBarTop - 18, 20);
    half->setAlignment(Qt::AlignHCenter);
    QLabel* full = text(this, u"100"_s, Knowledge::kBarStart + Knowledge::kBarLength - 22, kBarTop - 18, 30);
    full->setAlignment(Qt::AlignRight);

    auto* strip = new ProgressStrip(this);
    // The strip spans the whole window width, so the bar's x positions are the same as the
    // window's.
    strip->setGeometry(0, kBarTop, width(), 14);
    m_bar = strip;

    text(this, u"Celkem načteno :"_s, Knowledge::kBarStart, 88, 120);
    m_percent = text(this, u"0%"_s, Knowledge::kBarStart + 120, 88, 60);
    m_percent->setObjectName(u"percent"_s);

    const auto& names = Knowledge::loadMarkNames();
    // Row 0 of each column is the section heading; the captions are split into two columns of
    // four.
    const int rows[8] = {0, 1, 2, 3, 0, 1, 2, 3};
    const QString captions[8] = {u"Inteligence ....."_s, u"1. část ............."_s, u"2. část ............."_s,
                                 u"3. část ............."_s, u"Databáze ..........."_s, u"Osoby ................"_s,
                                 u"Zeměpis ............"_s, u"Ostatní .............."_s};
    for (int i = 0; i < 8; ++i) {
        const int x = i < 4 ? 50 : 280;
        // Rows are 22 px apart from y 122. Example: i = 5 is in the right column at x 280, row 1,
        // so y 144 and an indent of 16: its caption starts at 296 with 134 px of width and its OK
        // mark at 435.
        const int y = 122 + rows[i] * 22;
        const int indent = rows[i] == 0 ? 0 : 16;
        text(this, captions[i], x + indent, y, 150 - indent);
        QLabel* ok = text(this, u"OK"_s, x + 155, y, 30);
        // Mark i takes the i-th name from Knowledge::loadMarkNames, the same index that mark()
        // uses for a LoadMark.
        ok->setObjectName(u"mark_"_s + names[static_cast<size_t>(i)]);
        QPalette blue = ok->palette();
        blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
        ok->setPalette(blue);
        QFont font = ok->font();
        font.setBold(true);
        ok->setFont(font);
        // Each OK mark stays hidden until mark() reports its section as loaded.
        ok->hide();
        m_marks[static_cast<size_t>(i)] = ok;
    }

    m_statusBar = new QLabel(this);
    m_statusBar->setObjectName(u"statusBar"_s);
    // The status line runs across the window's bottom 22 px, inset by 2 px on each side.
    m_statusBar->setGeometry(2, height() - 22, width() - 4, 20);
    m_statusBar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_statusBar->setAutoFillBackground(true);
}

void LoadingWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // With no picture, the plain window colour is painted; a picture is stretched over the whole
    // window.
    if (m_picture.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawPixmap(rect(), m_picture);
}

void LoadingWindow::redraw()
{
    // Nothing is processed while the window is hidden; the widgets are still updated and show the
    // latest state when it appears.
    if (!isVisible())
        return;
    // Paint and other queued events run here, while mouse and key input waits until the load gives
    // the thread back.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LoadingWindow::status(const QString& text)
{
    m_statusBar->setText(text);
    redraw();
}

void LoadingWindow::percent(const Knowledge::ProgressView& view)
{
    // The strip's end is set directly and then repainted, since it is a plain field with no setter
    // of its own.
    static_cast<ProgressStrip*>(m_bar)->end = view.barEnd;
    m_bar->update();
    m_percent->setText(view.label);
    redraw();
}

void LoadingWindow::mark(Knowledge::LoadMark mark)
{
    m_marks[static_cast<size_t>(mark)]->show();
    redraw();
}

int LoadingWindow::barEnd() const
{
    return static_cast<const ProgressStrip*>(m_bar)->end;
}

QString LoadingWindow::percentText() const
{
    return m_percent->text();
}

QString LoadingWindow::statusText() const
{
    return m_statusBar->text();
}

bool LoadingWindow::markShown(Knowledge::LoadMark mark) const
{
    // Visibility is checked against this window, so a shown mark counts even while the window
    // itself is hidden.
    return m_marks[static_cast<size_t>(mark)]->isVisibleTo(this);
}

} // namespace Shell
