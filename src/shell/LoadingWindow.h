#pragma once

#include "knowledge/KnowledgeLoader.h"

#include <QWidget>

#include <array>

class QLabel;

namespace Shell {

/// The loading window `nacitani`: progress of the knowledge load with its section marks.
class LoadingWindow final : public QWidget, public Knowledge::LoadProgress
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoadingWindow)

public:
    /// `picture` is the background; a null picture leaves the plain window colour.
    explicit LoadingWindow(const QPixmap& picture, QWidget* parent = nullptr);

    void status(const QString& text) override;
    void percent(const Knowledge::ProgressView& view) override;
    void mark(Knowledge::LoadMark mark) override;

    /// Shows a percentage on the progress bar.
    void setBarLength(std::uint8_t percent) { this->percent(Knowledge::progressViewFor(percent)); }

    int barEnd() const;
    QString percentText() const;
    QString statusText() const;
    bool markShown(Knowledge::LoadMark mark) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // No events are handled while the load runs; the window is drawn after every change.
    void redraw();

    QPixmap m_picture;
    QWidget* m_bar = nullptr;
    QLabel* m_percent = nullptr;
    QLabel* m_statusBar = nullptr;
    std::array<QLabel*, 8> m_marks{};
};

} // namespace Shell
