/*
 * A front end for tests that keeps what the code under test showed or asked for in public fields.
 * Message boxes go to `boxes` and are answered from `replies`. Pauses, lock changes, history
 * lines, presented answers and colours are appended in call order. Answer text, mood and
 * diagnostics keep only their latest value.
 */
#pragma once

#include "core/Services.h"

#include <QList>
#include <QStringList>

/// Records every call; message boxes answer from a script (Yes when it runs out).
class FakeFrontend final : public Core::Frontend
{
public:
    struct Box
    {
        QString text;
        QString title;
        Core::Buttons buttons;
    };

    Core::Reply messageBox(const QString& text, const QString& title, Core::Buttons buttons) override;
    void pause(double seconds, bool processEvents) override;
    void setLocked(bool locked) override { lockChanges << locked; }
    // Prepending puts the newest sentence at index 0.
    void scrollHistory(const QString& sentence, bool) override { history.prepend(sentence); }
    void layoutHistory(bool) override {}
    void setAnswerVisible(bool) override {}
    void setAnswerText(const QString& text) override { answerText = text; }
    void setAnswerColor(Core::Rgb color) override { answerColors << color; }
    void answerPresented(const QString& text) override { presented << text; }
    void clearInput() override {}
    void setInputMask(bool masked) override { inputMasked = masked; }
    void showMood(const QString& label) override { moodLabel = label; }
    void showDiagnostics(const QString& tag, const QString& numbers) override
    {
        diagnosticTag = tag;
        moodNumbers = numbers;
    }

    // Consumed from the front, one per box. Boxes shown after it empties fall back to the default
    // reply.
    QList<Core::Reply> replies; // answers of the next boxes, in order
    // Every box in the order shown, with its text, title and buttons, for tests to compare.
    QList<Box> boxes;
    QList<double> pauses;
    QList<bool> lockChanges;
    QStringList history;
    QStringList presented;
    QList<Core::Rgb> answerColors;
    QString answerText;
    QString moodLabel;
    QString diagnosticTag;
    QString moodNumbers;
    bool inputMasked = false;
};
