#include "LinuxPlatform.h"

#include "core/SafeFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>

#include <algorithm>
#include <cctype>

using namespace Qt::Literals::StringLiterals;

namespace Platform {

namespace {

// The menu entry an installed copy brings.
const QString kMenuEntry = u"cz.drmlik.Drmlik.desktop"_s;

// A value of a desktop entry: a line break would start a key of its own.
QString desktopValue(const QString& text)
{
    QString value = text;
    value.replace(u'\\', u"\\\\"_s).replace(u'\n', u"\\n"_s).replace(u'\r', u"\\r"_s);
    return value;
}

// Inside the quotes of an Exec key, these characters are taken literally only when escaped.
QString quotedExecArgument(const QString& text)
{
    QString quoted;
    for (QChar c : text) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%'; // not a field code
        if (c != u'\n' && c != u'\r')
            quoted += c;
    }
    return desktopValue(quoted);
}

} // namespace

QString findProgram(const QString& command)
{
    if (command.isEmpty())
        return {};
    const QFileInfo info(command);
    if (command.contains(u'/') || info.isAbsolute())
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    return QStandardPaths::findExecutable(command);
}

QString openerAddress(const QString& target)
{
    const QUrl url = QUrl::fromUserInput(target);
    if (!url.isValid())
        return {};
    const QByteArray encoded = url.toEncoded();
    // Square brackets belong only around an address of the host.
    const qsizetype schemeEnd = encoded.indexOf("://");
    qsizetype hostEnd = -1;
    if (schemeEnd >= 0) {
        hostEnd = schemeEnd + 3;
        while (hostEnd < encoded.size() && !QByteArrayView("/?#").contains(encoded[hostEnd]))
            ++hostEnd;
    }
    static const QByteArrayView allowed("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                        "-._~:/?#@!$&'()*+,;=");
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    QString address;
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        const bool bracketInHost = (c == '[' || c == ']') && i < hostEnd;
        const bool escape = c == '%' && i + 2 < encoded.size() && isHex(encoded[i + 1]) && isHex(encoded[i + 2]);
        if (allowed.contains(c) || bracketInHost || escape)
            address += QLatin1Char(c);
        else
            address += u'%' + QString::number(static_cast<unsigned char>(c), 16).toUpper().rightJustified(2, u'0');
    }
    return address;
}

void LinuxPlatform::openDocument(const QString& target)
{
    // The opener is itself a shell script: it gets only the characters an address may hold.
    const QString address = openerAddress(target);
    if (address.isEmpty())
        return;
    // The desktop's opener, with the address as its one argument and never a shell's command line;
    // it needs no window system library, so the terminal program loads none.
    QProcess::startDetached(u"xdg-open"_s, {address});
}

bool LinuxPlatform::startProgram(const QString& command, Core::ProgramWindow /*style: no such thing here*/)
{
    // The whole text names the program; it never passes through a shell.
    const QString program = findProgram(command);
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
}

bool LinuxPlatform::setDesktopIcons(bool /*hidden*/)
{
    return false;
}

bool LinuxPlatform::blockInput(bool blocked)
{
    return m_grabber ? m_grabber(blocked) : false;
}

// A refusal (no rights, no systemd) is ignored: the conversation simply goes on.
void LinuxPlatform::restartComputer()
{
    QProcess::startDetached(u"systemctl"_s, {u"reboot"_s});
}

void LinuxPlatform::shutDownComputer()
{
    QProcess::startDetached(u"systemctl"_s, {u"poweroff"_s});
}

std::int64_t LinuxPlatform::freeBytes(QChar drive)
{
    QString root;
    switch (drive.toUpper().unicode()) {
    case u'C':
        root = u"/"_s;
        break;
    case u'A':
    case u'D':
    case u'E':
    case u'F':
        for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
            if (volume.rootPath().endsWith(u'/' + drive.toLower()) || volume.rootPath().endsWith(u'/' + drive.toUpper()))
                root = volume.rootPath();
        break;
    default:
        break;
    }
    if (root.isEmpty())
        return 0;
    const QStorageInfo storage(root);
    return storage.isValid() ? std::max<std::int64_t>(0, storage.bytesAvailable()) : 0;
}

namespace {

bool writeLauncher(const QString& path, const QString& text)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    Core::removeLeftoverCopies(path);
    // Desktops start only launchers their owner may execute.
    return Core::saveWholeFile(path, text.toUtf8(),
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                   QFileDevice::ReadGroup | QFileDevice::ReadOther)
        .isEmpty();
}

} // namespace

bool LinuxPlatform::createDesktopShortcut(const QString& name, const QString& target, const QString& workingDir,
                                          const QString& icon)
{
    // TryExec hides the launcher once the program is gone (a removed package).
    const QString text = u"[Desktop Entry]\nType=Application\nName="_s + desktopValue(name) + u"\nTryExec="_s +
                         desktopValue(target) + u"\nExec=\""_s + quotedExecArgument(target) + u"\"\nPath="_s +
                         desktopValue(workingDir) + u"\nIcon="_s + desktopValue(icon) +
                         u"\nTerminal=false\nCategories=Game;Amusement;\n"_s;
    const QString fileName = name + u".desktop"_s;
    if (!writeLauncher(QDir(desktopFolder()).filePath(fileName), text))
        return false;
    // An installed program has its menu entry already; a second one would outlive the package.
    if (!QStandardPaths::locate(QStandardPaths::ApplicationsLocation, kMenuEntry).isEmpty())
        return true;
    // The same launcher in the applications menu; a name without blanks is a valid menu id.
    const QString menu = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    if (!menu.isEmpty())
        writeLauncher(QDir(menu).filePath(QString(fileName).replace(u' ', u'-')), text);
    return true;
}

QString LinuxPlatform::desktopFolder()
{
    // The desktop folder the user's session names (it may be translated, e.g. "Plocha").
    QProcess ask;
    ask.start(u"xdg-user-dir"_s, {u"DESKTOP"_s});
    if (ask.waitForFinished(3000) && ask.exitStatus() == QProcess::NormalExit && ask.exitCode() == 0) {
        const QString folder = QString::fromLocal8Bit(ask.readAllStandardOutput()).trimmed();
        if (QDir::isAbsolutePath(folder))
            return folder;
    }
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

} // namespace Platform
