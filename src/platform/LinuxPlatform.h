#pragma once

#include "core/Platform.h"

#include <functional>

namespace Platform {

/// The services on a Linux desktop (and on any system Qt runs on, where noted).
class LinuxPlatform : public Core::Platform
{
public:
    void openDocument(const QString& target) override;
    bool startProgram(const QString& command, Core::ProgramWindow style) override;
    /// A Linux desktop has no icon window to hide.
    bool setDesktopIcons(bool hidden) override;
    bool blockInput(bool blocked) override;
    void restartComputer() override;
    void shutDownComputer() override;
    std::int64_t freeBytes(QChar drive) override;
    bool createDesktopShortcut(const QString& name, const QString& target, const QString& workingDir,
                               const QString& icon) override;
    QString desktopFolder() override;

    /// Input blocking grabs keyboard and mouse in the main window, which the shell hands in here.
    void setInputGrabber(std::function<bool(bool)> grabber) { m_grabber = std::move(grabber); }

private:
    std::function<bool(bool)> m_grabber;
};

/// An address for the opener: `target` as a URL, every character that an address may not hold
/// percent-encoded. Empty when `target` is no address.
QString openerAddress(const QString& target);

/// Resolves a command text to an executable without any shell: a path, or a bare name on PATH.
QString findProgram(const QString& command);

} // namespace Platform
