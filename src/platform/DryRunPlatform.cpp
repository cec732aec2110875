/*
 * Reports each action that would change the computer as one "[system]" line through the say
 * callback and does not carry it out. Finding a program and measuring free space still use the
 * real Linux code, so a missing program fails and the disk figures are real.
 */
#include "DryRunPlatform.h"

#include "LinuxPlatform.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace Platform {

namespace {

// Any value other than minimised or maximised, Normal included, falls through to "normal".
QString styleName(Core::ProgramWindow style)
{
    switch (style) {
    case Core::ProgramWindow::Minimised:
        return u"minimised"_s;
    case Core::ProgramWindow::Maximised:
        return u"maximised"_s;
    case Core::ProgramWindow::Normal:
        break;
    }
    return u"normal"_s;
}

} // namespace

void DryRunPlatform::openDocument(const QString& target)
{
    m_say(u"[system] open "_s + target);
}

bool DryRunPlatform::startProgram(const QString& command, Core::ProgramWindow style)
{
    // A program that findProgram cannot resolve, as a path or as a name on PATH, fails here just
    // as it does on the real platform.
    if (findProgram(command).isEmpty())
        return false;
    m_say(u"[system] start "_s + command + u" ("_s + styleName(style) + u")"_s);
    return true;
}

bool DryRunPlatform::setDesktopIcons(bool hidden)
{
    m_say(hidden ? u"[system] hide desktop icons"_s : u"[system] show desktop icons"_s);
    return false; // as on the real desktop, which has no icon window
}

bool DryRunPlatform::blockInput(bool blocked)
{
    m_say(blocked ? u"[system] block input"_s : u"[system] unblock input"_s);
    return true;
}

void DryRunPlatform::restartComputer()
{
    m_say(u"[system] restart"_s);
}

void DryRunPlatform::shutDownComputer()
{
    m_say(u"[system] shut down"_s);
}

std::int64_t DryRunPlatform::freeBytes(QChar drive)
{
    // A temporary LinuxPlatform answers, so the figure is real; a drive letter it does not map
    // gives 0.
    return LinuxPlatform().freeBytes(drive);
}

bool DryRunPlatform::createDesktopShortcut(const QString& name, const QString& target, const QString&,
                                           const QString&)
{
    m_say(u"[system] desktop shortcut "_s + name + u" -> "_s + target);
    return true;
}

QString DryRunPlatform::desktopFolder()
{
    // The system's temporary folder is returned as the desktop, because no launcher is written
    // here.
    return QDir::tempPath();
}

} // namespace Platform
