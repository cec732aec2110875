#pragma once

#include "knowledge/KnowledgeLoader.h"

/// The loading window in a terminal: one line that shows the status and the percentage,
/// and a line for every section marked "OK". Writes to stderr.
class TerminalLoadProgress final : public Knowledge::LoadProgress
{
public:
    ~TerminalLoadProgress() override;
    void status(const QString& text) override;
    void percent(const Knowledge::ProgressView& view) override;
    void mark(Knowledge::LoadMark mark) override;

private:
    void redraw();

    QString m_status;
    QString m_percent = QStringLiteral("0%");
    bool m_drawn = false;
};
