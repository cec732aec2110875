#include "SettingsStore.h"

#include <QFile>
#include <QSettings>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace Core {

namespace {

QString storeKey(const QString& section, const QString& key)
{
    return section + u'/' + key;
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
}

QtSettingsStore::QtSettingsStore(const QString& iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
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
    m_settings->setValue(storeKey(section, key), value);
    // QSettings replaces the file through a temporary copy, so a crash never leaves half a file.
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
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

bool settingsComplete(const SettingsStore& store)
{
    static const char16_t* const userKeys[] = {u"Name", u"Sex", u"BirthDate", u"Salutation"};
    static const char16_t* const optionKeys[] = {u"MyName",       u"MySalutation", u"Shities", u"Screen",
                                                 u"Font",         u"SaveTalk",     u"Transparency",
                                                 u"Nature",       u"Grammar",      u"SpeedText",
                                                 u"TypeItNow",    u"Knowledge"};
    for (const char16_t* key : userKeys)
        if (store.read(u"User"_s, QString::fromUtf16(key)).isEmpty())
            return false;
    for (const char16_t* key : optionKeys)
        if (store.read(u"Options"_s, QString::fromUtf16(key)).isEmpty())
            return false;
    return !store.read(u"MsgBoxes"_s, u"Colors"_s).isEmpty();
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
