#pragma once

#include "core/Services.h"

/// A window that shows nothing and never waits, for benchmarks.
class SilentFrontend final : public Engine::Frontend
{
public:
    Engine::Reply messageBox(const QString&, const QString&, Engine::Buttons) override { return Engine::Reply::Ok; }
    void pause(double, bool) override {}
    void setLocked(bool) override {}
    void scrollHistory(const QString&, bool) override {}
    void layoutHistory(bool) override {}
    void setAnswerVisible(bool) override {}
    void setAnswerText(const QString&) override {}
    void setAnswerColor(Engine::Rgb) override {}
    void answerPresented(const QString&) override {}
    void clearInput() override {}
    void setInputMask(bool) override {}
    void showMood(const QString&) override {}
    void showDiagnostics(const QString&, const QString&) override {}
};
