#pragma once

#include <QString>

#include <cstdint>

namespace Core {

enum class ProgramWindow { Normal = 1, Minimised = 2, Maximised = 3 };

/// The operating-system services the bot calls on; tests and dry runs replace them.
class Platform
{
public:
    virtual ~Platform() = default;

    /// Hands an address or document to the system's default handler.
    virtual void openDocument(const QString& target) = 0;
    /// Starts a program by command text; false when there is no such program.
    virtual bool startProgram(const QString& command, ProgramWindow style) = 0;
    /// Hides or shows the desktop icons; false when the desktop has no icon window.
    virtual bool setDesktopIcons(bool hidden) = 0;
    /// Blocks or releases keyboard and mouse; false when that is not possible.
    virtual bool blockInput(bool blocked) = 0;
    virtual void restartComputer() = 0;
    virtual void shutDownComputer() = 0;
    /// Free bytes on a drive letter (C is the system drive); 0 when unknown.
    virtual std::int64_t freeBytes(QChar drive) = 0;
    /// Creates a desktop launcher named `name` for `target`; false on failure.
    virtual bool createDesktopShortcut(const QString& name, const QString& target, const QString& workingDir,
                                       const QString& icon) = 0;
    /// The folder that desktop shortcuts go to.
    virtual QString desktopFolder() = 0;
};

} // namespace Core
