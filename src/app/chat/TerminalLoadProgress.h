#pragma once

#include "knowledge/KnowledgeLoader.h"

/// The loading window in a terminal: one line that shows the status and the percentage,
/// and a line for every section marked "OK". Writes to stderr.
class TerminalLoadProgress final : public Knowledge::LoadProgress
{
public:
    ~TerminalLoadProgress() override;
    /// Ends the progress line, so that what follows starts a line of its own.
    void finish();
    void status(const QString& text) override;
    void percent(const Knowledge::ProgressView& view) override;
    void mark(Knowledge::LoadMark mark) override;

private:
    void redraw();

    QString m_status;
    QString m_percent = QStringLiteral("0%");
    bool m_started = false; // the heading is out
    bool m_drawn = false;   // the progress line is open
};
