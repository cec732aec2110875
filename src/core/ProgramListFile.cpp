#include "ProgramListFile.h"

#include "SafeFiles.h"
#include "Windows1250.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Core {

namespace {

constexpr int kFieldsPerEntry = 5;

// Fields in reading order: a comma or a line end closes a field, blanks in front of a field are
// skipped and a field that starts with a double quote runs to the closing quote. Blank lines add
// nothing. A comma inside a name therefore shifts the later fields, as the format always did.
QStringList splitFields(const QString& text)
{
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto isLineEnd = [](QChar c) { return c == u'\r' || c == u'\n'; };
    while (i < n) {
        while (i < n && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
        if (i < n && isLineEnd(text[i])) {
            // A line end right after a comma closes an empty field; an empty line is skipped.
            if (i > 0 && text[i - 1] == u',')
                fields << QString();
            while (i < n && isLineEnd(text[i]))
                ++i;
            continue;
        }
        if (i >= n)
            break;
        QString field;
        if (text[i] == u'"') {
            ++i;
            while (i < n && text[i] != u'"')
                field += text[i++];
            ++i; // the closing quote
            while (i < n && text[i] != u',' && !isLineEnd(text[i]))
                ++i;
        } else {
            while (i < n && text[i] != u',' && !isLineEnd(text[i]))
                field += text[i++];
        }
        fields << field;
        if (i < n && text[i] == u',') {
            ++i;
            if (i == n)
                fields << QString();
        }
    }
    return fields;
}

int numberOf(const QString& field)
{
    bool ok = false;
    const double value = field.trimmed().toDouble(&ok);
    return ok && value > -32769 && value < 32768 ? static_cast<int>(std::lround(value)) : 0;
}

QString withBlank(int number)
{
    return number < 0 ? QString::number(number) : u" "_s + QString::number(number);
}

} // namespace

ProgramList readProgramList(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseProgramList(file.readAll());
}

ProgramList parseProgramList(const QByteArray& bytes)
{
    ProgramList list;
    const QStringList fields = splitFields(Core::Windows1250::decode(bytes));
    // A last entry cut short keeps what it has, so that saving the list does not drop it.
    for (qsizetype first = 0; first < fields.size(); first += kFieldsPerEntry) {
        const auto field = [&](int k) { return first + k < fields.size() ? fields[first + k] : QString(); };
        ProgramEntry entry;
        entry.itemName = field(0);
        entry.designation = field(1);
        entry.programPath = field(2);
        entry.windowStyle = numberOf(field(3));
        entry.closeFirst = numberOf(field(4));
        list.entries << entry;
    }
    return list;
}

QByteArray programListText(const ProgramList& list)
{
    QString text;
    for (const ProgramEntry& e : list.entries)
        text += e.itemName + u',' + e.designation + u',' + e.programPath + u',' + withBlank(e.windowStyle) + u',' +
                withBlank(e.closeFirst) + u"\r\n"_s;
    return Core::Windows1250::encode(text).value_or(QByteArray());
}

QString saveProgramList(const ProgramList& list, const QString& path)
{
    for (const ProgramEntry& e : list.entries)
        for (const QString* text : {&e.itemName, &e.designation, &e.programPath})
            if (!Core::Windows1250::encode(*text))
                return u"Text '"_s + *text + u"' nelze uložit do souboru: obsahuje znak, který soubor neumí zapsat."_s;
    const QByteArray bytes = programListText(list);
    const QString reason = saveWholeFile(path, bytes);
    if (!reason.isEmpty())
        return cannotWriteMessage(QFileInfo(path).absoluteFilePath(), reason);
    return {};
}

} // namespace Core
