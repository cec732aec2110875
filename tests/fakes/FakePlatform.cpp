/*
 * Each platform request becomes one readable line in `calls`, so tests can compare the whole
 * sequence as strings. The return values come from fields that tests set beforehand.
 */
#include "FakePlatform.h"

using namespace Qt::Literals::StringLiterals;

// Only a command listed in `existingPrograms` succeeds. A failed start returns false and adds no
// line to `calls`.
bool FakePlatform::startProgram(const QString& command, ::Core::ProgramWindow style)
{
    if (!existingPrograms.contains(command))
        return false;
    calls << u"start "_s + command + u" "_s + QString::number(static_cast<int>(style));
    return true;
}

bool FakePlatform::setDesktopIcons(bool hidden)
{
    calls << (hidden ? u"hide icons"_s : u"show icons"_s);
    // Set `hasIconWindow` to false to see how the caller handles a desktop with no icon window.
    return hasIconWindow;
}

bool FakePlatform::blockInput(bool blocked)
{
    calls << (blocked ? u"block input"_s : u"unblock input"_s);
    return true;
}

std::int64_t FakePlatform::freeBytes(QChar drive)
{
    calls << u"free "_s + drive;
    // Gives back the `free` field whatever the drive, after logging which drive was asked for.
    return free;
}

bool FakePlatform::createDesktopShortcut(const QString& name, const QString& target, const QString&, const QString&)
{
    calls << u"shortcut "_s + name + u" "_s + target;
    return true;
}
