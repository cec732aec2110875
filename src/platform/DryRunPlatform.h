#pragma once

#include "core/Platform.h"

#include <functional>

namespace Platform {

/// Says what would happen instead of doing it; a program that cannot be found still fails.
class DryRunPlatform final : public Core::Platform
{
public:
    /// `say` receives one line per action, such as "[system] restart".
    explicit DryRunPlatform(std::function<void(const QString&)> say) : m_say(std::move(say)) {}

    void openDocument(const QString& target) override;
    bool startProgram(const QString& command, Core::ProgramWindow style) override;
    bool setDesktopIcons(bool hidden) override;
    bool blockInput(bool blocked) override;
    void restartComputer() override;
    void shutDownComputer() override;
    std::int64_t freeBytes(QChar drive) override;
    bool createDesktopShortcut(const QString& name, const QString& target, const QString& workingDir,
                               const QString& icon) override;
    QString desktopFolder() override;

private:
    std::function<void(const QString&)> m_say;
};

} // namespace Platform
