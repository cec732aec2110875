/*
 * A front end whose overrides each do nothing and record nothing. Its message boxes answer Ok to
 * every question without waiting, so a run can go on unattended.
 */
#pragma once

#include "core/Services.h"

/// A window that shows nothing and never waits, for benchmarks and fuzzing.
class SilentFrontend final : public Core::Frontend
{
public:
    // Ok is the only reply, whatever buttons the box offers.
    Core::Reply messageBox(const QString&, const QString&, Core::Buttons) override { return Core::Reply::Ok; }
    void pause(double, bool) override {}
    void setLocked(bool) override {}
    void scrollHistory(const QString&, bool) override {}
    void layoutHistory(bool) override {}
    void setAnswerVisible(bool) override {}
    void setAnswerText(const QString&) override {}
    void setAnswerColor(Core::Rgb) override {}
    void answerPresented(const QString&) override {}
    void clearInput() override {}
    void setInputMask(bool) override {}
    void showMood(const QString&) override {}
    void showDiagnostics(const QString&, const QString&) override {}
};
