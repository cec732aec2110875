#include "SettingsStore.h"

#include "SafeFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Core {

namespace {

QString storeKey(const QString& section, const QString& key)
{
    return section + u'/' + key;
}

// A byte-order mark or a section header without its closing bracket makes the INI reader report
// a format error, after which a failed save could no longer be told from a good one. Both are
// mended on disk before the store reads the file.
void mendIniFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray original = file.readAll();
    file.close();
    QByteArray text = original.startsWith("\xEF\xBB\xBF") ? original.mid(3) : original;
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[') && !trimmed.contains(']'))
            line = trimmed + ']' + (line.endsWith('\r') ? "\r" : "");
    }
    text = lines.join('\n');
    if (text == original)
        return;
    QSaveFile mended(path);
    if (mended.open(QIODevice::WriteOnly) && mended.write(text) == text.size())
        mended.commit();
}

// A kill can leave a lock that would stall every later save, and temporary copies for good.
void clearLeftovers(const QString& path)
{
    clearDeadLock(path + u".lock"_s);
    removeLeftoverCopies(path);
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
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, u"Drmlik"_s,
                                             u"Drmlik"_s))
{
    clearLeftovers(m_settings->fileName());
    if (QFileInfo::exists(m_settings->fileName())) {
        mendIniFile(m_settings->fileName());
        m_settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, u"Drmlik"_s,
                                                 u"Drmlik"_s);
    }
}

QtSettingsStore::QtSettingsStore(const QString& iniFile)
{
    clearLeftovers(iniFile);
    mendIniFile(iniFile);
    m_settings = std::make_unique<QSettings>(iniFile, QSettings::IniFormat);
    if (m_settings->status() == QSettings::FormatError)
        m_error = u"Soubor nastavení '%1' má chybný formát."_s.arg(iniFile);
}

QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::fileName() const
{
    return m_settings->fileName();
}

QString QtSettingsStore::read(const QString& section, const QString& key) const
{
    const QVariant value = m_settings->value(storeKey(section, key));
    // A hand-written value with commas comes back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

void QtSettingsStore::write(const QString& section, const QString& key, const QString& value)
{
    const QString name = storeKey(section, key);
    // Saving an unchanged value would still lock, replace and flush the whole file to disk.
    const QVariant stored = m_settings->value(name);
    if (stored.typeId() == QMetaType::QString && stored.toString() == value &&
        m_settings->status() == QSettings::NoError)
        return;
    m_settings->setValue(name, value);
    clearDeadLock(m_settings->fileName() + u".lock"_s);
    // QSettings replaces the file through a temporary copy, so a crash never leaves half a file.
    m_settings->sync();
    if (m_settings->status() == QSettings::AccessError)
        m_error = u"Nastavení se nepodařilo uložit do '%1'."_s.arg(m_settings->fileName());
}

double readNumber(const QString& text)
{
    int i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const int start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool digits = false;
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
    if (!(number > 0))
        return 0;
    return number >= kMaxTypingDelay ? kMaxTypingDelay : static_cast<int>(std::lround(number));
}

bool settingsComplete(const SettingsStore& store)
{
    for (const SettingKey* setting : Setting::kAll)
        if (setting->neededAtStart && store.read(*setting).isEmpty())
            return false;
    return true;
}

bool fileExists(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    return true;
}

} // namespace Core
