#pragma once

#include "SettingsKeys.h"

#include <QMap>
#include <QString>

#include <memory>

class QSettings;

namespace Core {

/// The per-user store of profile and options: section → key → text.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;
    /// The empty text when the key was never written.
    virtual QString read(const QString& section, const QString& key) const = 0;
    virtual void write(const QString& section, const QString& key, const QString& value) = 0;
    /// Empty when everything written so far reached the disk; otherwise what went wrong.
    virtual QString lastError() const { return {}; }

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
    QString read(const QString& section, const QString& key) const override;
    void write(const QString& section, const QString& key, const QString& value) override;

private:
    QMap<QString, QString> m_values;
};

/// The store on disk: the user's own store, or an INI file named on the command line.
class QtSettingsStore final : public SettingsStore
{
public:
    /// The program's own per-user store under the application name "Drmlik".
    QtSettingsStore();
    /// An INI file, UTF-8.
    explicit QtSettingsStore(const QString& iniFile);
    ~QtSettingsStore() override;

    QString read(const QString& section, const QString& key) const override;
    void write(const QString& section, const QString& key, const QString& value) override;
    QString lastError() const override { return m_error; }
    QString fileName() const;

private:
    std::unique_ptr<QSettings> m_settings;
    QString m_error;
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
