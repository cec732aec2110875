#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace Core {

/// One value of an INI file: "[section]" and "key=value".
struct IniEntry
{
    QString section;
    QString key;
    QString value;
};

/// Every value of an INI file as "section/key" → text, read as the INI files of Qt's settings
/// are: quotes, backslash escapes, ';' comments; a list of values comes back joined by commas.
/// A byte-order mark and a section header without its closing bracket are forgiven; any bytes
/// give some result.
QMap<QString, QString> parseIni(const QByteArray& text);

/// `text` with each entry's value set: its lines replaced, or added to the end of its section, or
/// a new section appended. Every other line is kept as it was.
QByteArray withIniValues(const QByteArray& text, const QList<IniEntry>& entries);

/// A value as an INI line holds it, escaped and quoted where needed.
QByteArray iniValue(const QString& value);

} // namespace Core
