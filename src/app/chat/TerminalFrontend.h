#pragma once

#include "core/Services.h"

#include <cstdio>
#include <optional>

/// The bot's window as lines in a terminal: boxes as "[title] text", the answer as one line.
class TerminalFrontend final : public Core::Frontend
{
public:
    TerminalFrontend(bool interactiveInput, bool interactiveOutput);

    Core::Reply messageBox(const QString& text, const QString& title, Core::Buttons buttons) override;
    void pause(double seconds, bool processEvents) override;
    void setLocked(bool) override {}
    void scrollHistory(const QString&, bool) override {}
    void layoutHistory(bool) override {}
    void setAnswerVisible(bool) override {}
    void setAnswerText(const QString& text) override;
    void setAnswerColor(Core::Rgb) override {}
    void answerPresented(const QString& text) override;
    void clearInput() override {}
    void setInputMask(bool) override {}
    void showMood(const QString&) override {}
    void showDiagnostics(const QString&, const QString&) override {}

    /// One line of UTF-8 on standard output, flushed at once; see `visible`.
    static void printLine(const QString& line);
    /// The same without a line end (prompts).
    static void print(const QString& text);
    /// `text` with every control character but tab and line feed shown as U+FFFD: names and
    /// answers come from files anyone may edit, and an escape sequence in them would drive the
    /// terminal (retitle it, rewrite the screen, answer back).
    static QString visible(const QString& text);
    /// One line of input, or nothing at the end of input.
    static std::optional<QString> readLine();
    /// The same from any stream. Lines end with LF, CR LF or a lone CR; only the first
    /// kKeptLineBytes bytes of a line are kept.
    static std::optional<QString> readLineFrom(std::FILE* input);
    static constexpr qsizetype kKeptLineBytes = 4096;

private:
    bool m_interactiveInput;
    bool m_interactiveOutput;
    QString m_typed; // what a terminal already shows of the answer
};
