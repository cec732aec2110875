/*
 * A platform for tests that does not touch the system. Every request is appended to `calls` as a
 * line of text, in call order. Tests shape the answers through `existingPrograms`,
 * `hasIconWindow`, `free` and `desktop`.
 */
#pragma once

#include "core/Platform.h"

#include <QStringList>

/// Records what the bot asked of the system; never touches the real one.
class FakePlatform final : public Core::Platform
{
public:
    void openDocument(const QString& target) override { calls << u"open " + target; }
    bool startProgram(const QString& command, ::Core::ProgramWindow style) override;
    bool setDesktopIcons(bool hidden) override;
    bool blockInput(bool blocked) override;
    void restartComputer() override { calls << QStringLiteral("restart"); }
    void shutDownComputer() override { calls << QStringLiteral("shutdown"); }
    std::int64_t freeBytes(QChar drive) override;
    bool createDesktopShortcut(const QString& name, const QString& target, const QString&, const QString&) override;
    QString desktopFolder() override { return desktop; }

    // One line per request, such as "start <command> <style>" or "free <drive>", in the order the
    // calls came.
    QStringList calls;
    QStringList existingPrograms; // what startProgram can find
    bool hasIconWindow = true;
    // Returned as is by `freeBytes` for every drive; it starts at zero.
    std::int64_t free = 0;
    QString desktop;
};
