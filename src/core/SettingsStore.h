#pragma once

#include "IniText.h"
#include "SafeFiles.h"
#include "SettingsKeys.h"

#include <QList>
#include <QMap>
#include <QString>

namespace Core {

/// The per-user store of profile and options: section → key → text.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;
    /// The empty text when the key was never written.
    virtual QString read(const QString& section, const QString& key) const = 0;
    virtual void write(const QString& section, const QString& key, const QString& value) = 0;
    /// Several values in one save: on disk all of them change or none.
    virtual void writeAll(const QList<IniEntry>& entries)
    {
        for (const IniEntry& entry : entries)
            write(entry.section, entry.key, entry.value);
    }
    /// Empty when everything written so far reached the disk; otherwise what went wrong.
    virtual QString lastError() const { return {}; }
    /// True when the store exists but could not be read whole: its values are not the user's.
    virtual bool unreadable() const { return false; }

    QString read(const SettingKey& setting) const
    {
        return read(setting.section.toString(), setting.key.toString());
    }
    void write(const SettingKey& setting, const QString& value)
    {
        write(setting.section.toString(), setting.key.toString(), value);
    }
};

/// A store kept in memory, for tests and for a store that cannot be read.
class MemorySettingsStore final : public SettingsStore
{
public:
    using SettingsStore::read;
    using SettingsStore::write;
    QString read(const QString& section, const QString& key) const override;
    void write(const QString& section, const QString& key, const QString& value) override;

private:
    QMap<QString, QString> m_values;
};

/// The store on disk: the user's own store, or an INI file named on the command line. Read once;
/// every change is saved at once through the verified whole-file save under a lock, other lines
/// of the file kept as they were. A failed save keeps the old file and says why.
class QtSettingsStore final : public SettingsStore
{
public:
    /// The program's own per-user store, "Drmlik/Drmlik.conf" in the user's settings folder.
    QtSettingsStore();
    /// An INI file, UTF-8.
    explicit QtSettingsStore(const QString& iniFile, const LockWaiting& waiting = LockWaiting::real());

    using SettingsStore::read;
    using SettingsStore::write;
    QString read(const QString& section, const QString& key) const override;
    void write(const QString& section, const QString& key, const QString& value) override;
    void writeAll(const QList<IniEntry>& entries) override;
    QString lastError() const override { return m_error; }
    bool unreadable() const override { return m_unreadable; }
    QString fileName() const { return m_path; }

private:
    void save();

    QString m_path;
    LockWaiting m_waiting;
    QMap<QString, QString> m_values;
    QList<IniEntry> m_unsaved; // written here, not yet on disk
    QString m_error;
    bool m_unreadable = false;
};

/// The leading number of a stored text, 0 when there is none (" 04" reads as 4).
double readNumber(const QString& text);

/// The longest pause after a typed character, in ms: a larger stored value would hang a session.
inline constexpr int kMaxTypingDelay = 1000;

/// "SpeedText" as the pause after each typed character: rounded, 0 … kMaxTypingDelay.
int typingDelayFrom(const QString& text);

/// True when every key that start-up needs holds a value.
bool settingsComplete(const SettingsStore& store);

/// True when the file can be opened for reading.
bool fileExists(const QString& path);

} // namespace Core
