/*
 * Keeps settings as section/key text in a map, either only in memory or backed by an INI file. The
 * disk store reads its file once at construction, after clearing a dead lock and leftover copies,
 * and marks the store unreadable when the file cannot be opened or read, or looks emptied or cut
 * short. Each write updates the map and queues the changed entry in m_unsaved. save then takes the
 * lock file, reads the file again, merges the queue into it and replaces it whole, emptying the
 * queue only on success. Helpers parse stored numbers for the typing delay and check that the
 * start-up keys are filled.
 */
#include "SettingsStore.h"
#include "PrivateFiles.h"

#include "SafeFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Core {

namespace {

// One flat map key per setting, e.g. "User" and "Name" give "User/Name".
QString storeKey(const QString& section, const QString& key)
{
    return section + u'/' + key;
}

QString nativeStorePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/Drmlik/Drmlik.conf"_s;
}

QString damagedMessage(const QString& path)
{
    return u"Soubor nastavení '%1' je prázdný nebo poškozený. Opravte ho, nebo ho smažte a program se na "
           u"nastavení zeptá znovu."_s.arg(path);
}

} // namespace

QString MemorySettingsStore::read(const QString& section, const QString& key) const
{
    return m_values.value(storeKey(section, key));
}

void MemorySettingsStore::write(const QString& section, const QString& key, const QString& value)
{
    m_values.insert(storeKey(section, key), value);
}

QtSettingsStore::QtSettingsStore()
    : QtSettingsStore(nativeStorePath())
{
}

QtSettingsStore::QtSettingsStore(const QString& iniFile, const LockWaiting& waiting)
    : m_path(iniFile)
    , m_waiting(waiting)
{
    // A kill can leave a lock that would stall every later save, and temporary copies for good.
    clearDeadLock(m_path + u".lock"_s, m_waiting);
    removeLeftoverCopies(m_path);
    QFile file(m_path);
    if (!file.exists())
        return;
    // errno is reset so fileErrorReason sees only this call's error; a 0 falls back to the Qt
    // error code.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        m_unreadable = true;
        m_error = u"Soubor nastavení '%1' nelze přečíst: %2."_s.arg(m_path, fileErrorReason(errno, file.error()));
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_unreadable = true;
        m_error = u"Soubor nastavení '%1' nelze přečíst: %2."_s.arg(m_path, fileErrorReason(errno, file.error()));
        return;
    }
    // Values are parsed even from a file about to be judged damaged, because the check below asks
    // settingsComplete about them.
    m_values = parseIni(bytes);
    // An emptied file, or one cut short, is not a new user's store.
    if (bytes.trimmed().isEmpty() || bytes.contains('\0') || (!bytes.endsWith('\n') && !settingsComplete(*this))) {
        m_unreadable = true;
        m_error = damagedMessage(m_path);
    }
}

QString QtSettingsStore::read(const QString& section, const QString& key) const
{
    return m_values.value(storeKey(section, key));
}

void QtSettingsStore::write(const QString& section, const QString& key, const QString& value)
{
    writeAll({{section, key, value}});
}

void QtSettingsStore::writeAll(const QList<IniEntry>& entries)
{
    bool changed = false;
    for (const IniEntry& entry : entries) {
        const QString name = storeKey(entry.section, entry.key);
        // Saving an unchanged value would still lock, replace and sync the whole file.
        const auto stored = m_values.constFind(name);
        if (stored != m_values.cend() && *stored == entry.value)
            continue;
        m_values.insert(name, entry.value);
        // A key written twice before a successful save keeps just its latest entry in the queue.
        m_unsaved.removeIf([&](const IniEntry& e) { return e.section == entry.section && e.key == entry.key; });
        m_unsaved << entry;
        changed = true;
    }
    if (changed)
        save();
}

void QtSettingsStore::save()
{
    const auto failed = [this](const QString& why) {
        m_error = why + u" Nastavení zůstalo uložené, jak bylo."_s;
    };
    // m_unreadable, set only in the constructor, blocks every save, so a file that could not be
    // read whole is never replaced.
    if (m_unreadable) {
        failed(damagedMessage(m_path));
        return;
    }
    makePrivateFolder(QFileInfo(m_path).absolutePath()); // the profile is the user's alone
    // The lock lives until save returns, covering the second read and the replace together.
    const FileLock lock(m_path + u".lock"_s, m_waiting);
    if (!lock.locked()) {
        failed(lock.error());
        return;
    }
    // Read again under the lock: what another copy saved meanwhile is kept.
    QByteArray current;
    QFile file(m_path);
    // With no file, current stays empty and only the queued entries go into the new file.
    if (file.exists()) {
        errno = 0;
        if (!file.open(QIODevice::ReadOnly)) {
            failed(u"Soubor nastavení '%1' nelze přečíst: %2."_s.arg(m_path, fileErrorReason(errno, file.error())));
            return;
        }
        current = file.readAll();
        file.close();
    }
    const QString reason =
        saveWholeFile(m_path, withIniValues(current, m_unsaved), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!reason.isEmpty()) {
        failed(cannotWriteMessage(m_path, reason));
        return;
    }
    // The queue is emptied only after a successful replace, so after a failure the same entries
    // are saved again with the next change.
    m_unsaved.clear();
    m_error.clear();
}

// Skips blanks, takes an optional sign, ASCII digits and an optional fraction, and converts only
// that prefix: " -2.5x" gives -2.5, ".5" gives 0.5, "-" or "abc" gives 0.
double readNumber(const QString& text)
{
    int i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const int start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool digits = false;
    // isDigit accepts digits of other scripts; the < 128 check keeps them out of the prefix.
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    return text.mid(start, i - start).toDouble();
}

int typingDelayFrom(const QString& text)
{
    const double number = readNumber(text);
    // Zero and negative values mean no pause; e.g. "15" gives 15, "2.6" rounds to 3, "5000" is cut
    // to kMaxTypingDelay.
    if (!(number > 0))
        return 0;
    return number >= kMaxTypingDelay ? kMaxTypingDelay : static_cast<int>(std::lround(number));
}

bool settingsComplete(const SettingsStore& store)
{
    // Keys whose neededAtStart is false, such as the voice or the mood level, may stay empty.
    for (const SettingKey* setting : Setting::kAll)
        if (setting->neededAtStart && store.read(*setting).isEmpty())
            return false;
    return true;
}

bool fileExists(const QString& path)
{
    // Existence is tested by opening, so a file that exists but cannot be read counts as missing.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    return true;
}

} // namespace Core
