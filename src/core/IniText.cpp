/*
 * Reads and rewrites INI text the way Qt's settings files hold it. iniLines splits the bytes into
 * one IniLine per line, noting the section in force, the decoded key and where the value begins.
 * parseIni decodes each keyed line's value into a "section/key" map, while withIniValues edits the
 * same line list with lines built by escapedKey and iniValue, so untouched lines keep their exact
 * bytes.
 */
#include "IniText.h"

#include <algorithm>
#include <optional>

#include <QStringDecoder>

using namespace Qt::Literals::StringLiterals;

namespace Core {

namespace {

// Value of one hexadecimal digit, or -1, which callers take as the end of a run of digits.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decoded as it stands: a byte-order mark inside a value is part of the value.
QString utf8Text(QByteArrayView bytes)
{
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decode(bytes);
}

// "%41" and "%U0158" stand for characters a key may not hold as they are; '\' separates groups.
QString unescapedKey(QByteArrayView raw)
{
    QString key;
    QByteArray plain;
    // Plain bytes are decoded together so a multi-byte UTF-8 character is never split; each escape
    // flushes them first.
    const auto flush = [&] {
        key += utf8Text(plain);
        plain.clear();
    };
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '%') {
            // A "U" after '%' asks for four hex digits, otherwise two: "%U0158" yields code 0x158.
            const bool wide = i + 1 < raw.size() && raw[i + 1] == 'U';
            const qsizetype digits = wide ? 4 : 2;
            const qsizetype from = i + (wide ? 2 : 1);
            char32_t code = 0;
            bool valid = from + digits <= raw.size();
            for (qsizetype d = 0; valid && d < digits; ++d) {
                const int v = hexValue(raw[from + d]);
                valid = v >= 0;
                code = code * 16 + static_cast<char32_t>(std::max(v, 0));
            }
            // With too few or non-hex digits the '%' falls through and is kept as a plain byte.
            if (valid) {
                flush();
                key += QChar(static_cast<char16_t>(code));
                i = from + digits - 1;
                continue;
            }
        }
        plain += c == '\\' ? '/' : c;
    }
    flush();
    return key;
}

QByteArray escapedKey(const QString& key)
{
    QByteArray out;
    for (QChar ch : key) {
        const char16_t c = ch.unicode();
        // Only these ASCII characters stay as they are; '/' becomes '\', and each other UTF-16
        // unit becomes "%XX" below 256 (a blank gives "%20") or "%UXXXX" above.
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
            c == '.')
            out += static_cast<char>(c);
        else if (c == '/')
            out += '\\';
        else if (c < 256)
            out += '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
        else
            out += "%U" + QByteArray::number(c, 16).toUpper().rightJustified(4, '0');
    }
    return out;
}

// The value after '=': quoted parts, escapes, a ';' comment, ',' between the items of a list.
QString unescapedValue(QByteArrayView raw)
{
    QStringList items;
    QByteArray item;
    bool quoted = false;
    bool started = false; // leading blanks of an item are skipped
    qsizetype keep = 0;   // trailing blanks outside quotes are dropped
    const auto endItem = [&] {
        item.truncate(keep);
        items << utf8Text(item);
        item.clear();
        keep = 0;
        started = false;
    };
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (!started && !quoted && (c == ' ' || c == '\t'))
            continue;
        started = true;
        if (c == '"') {
            quoted = !quoted;
            // Both quotes move keep to the current end, so blanks inside quotes survive the trim
            // and blanks after the closing quote do not.
            keep = item.size();
        } else if (c == '\\' && i + 1 < raw.size()) {
            const char e = raw[++i];
            char32_t code = 0;
            switch (e) {
            case 'a': item += '\a'; break;
            case 'b': item += '\b'; break;
            case 'f': item += '\f'; break;
            case 'n': item += '\n'; break;
            case 'r': item += '\r'; break;
            case 't': item += '\t'; break;
            case 'v': item += '\v'; break;
            case 'x':
                // Hex digits are read until a non-digit or until the code reaches 0x10000: "\x41"
                // adds "A".
                while (i + 1 < raw.size() && hexValue(raw[i + 1]) >= 0 && code < 0x10000)
                    code = code * 16 + static_cast<char32_t>(hexValue(raw[++i]));
                item += QString(QChar(static_cast<char16_t>(code))).toUtf8();
                break;
            case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7':
                code = static_cast<char32_t>(e - '0');
                while (i + 1 < raw.size() && raw[i + 1] >= '0' && raw[i + 1] <= '7' && code < 0x10000)
                    code = code * 8 + static_cast<char32_t>(raw[++i] - '0');
                item += QString(QChar(static_cast<char16_t>(code))).toUtf8();
                break;
            // Any other escaped byte stands for itself, so "\;" and "\," neither end the value nor
            // split it.
            default:
                item += e;
                break;
            }
            keep = item.size();
        } else if (!quoted && c == ';') {
            // A comment ends the whole value; the open item is still closed after the loop.
            break;
        } else if (!quoted && c == ',') {
            endItem();
        } else {
            item += c;
            if (quoted || (c != ' ' && c != '\t'))
                keep = item.size();
        }
    }
    endItem();
    // List items come back joined by commas without their outer blanks: "a , b" gives "a,b".
    QString value = items.join(u',');
    // Typed values of Qt's settings: only these can be text.
    if (items.size() == 1) {
        // Only a single item can carry a type mark: "@@x" gives "@x", "@ByteArray(abc)" gives
        // "abc" (11 skips the prefix), "@Invalid()" gives empty.
        if (value.startsWith(u"@@"_s))
            value.remove(0, 1);
        else if (value.startsWith(u"@ByteArray("_s) && value.endsWith(u')'))
            value = value.mid(11).chopped(1);
        else if (value == u"@Invalid()"_s)
            value.clear();
    }
    return value;
}

// One line of the file; key is set only when at least one byte stands before its '='; bytes may
// still end in '\r'.
struct IniLine
{
    QByteArray bytes;  // without its line break
    QString section;   // the section it stands in
    std::optional<QString> key;
    qsizetype valueStart = 0;
    bool header = false;
};

QList<IniLine> iniLines(QByteArray text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    QList<IniLine> lines;
    QString section;
    const QList<QByteArray> raw = text.split('\n');
    for (qsizetype n = 0; n < raw.size(); ++n) {
        // Text ending in '\n' splits into a final empty piece, which rejoining would turn into an
        // extra empty line.
        if (n + 1 == raw.size() && raw[n].isEmpty())
            break; // after the last line break
        IniLine line{raw[n], section, std::nullopt, 0, false};
        const QByteArray trimmed = line.bytes.trimmed();
        if (trimmed.startsWith('[')) {
            const qsizetype close = trimmed.indexOf(']');
            // A header missing ']' takes the rest of the line as its name, unescaped like a key,
            // so "[a%20b]" opens section "a b".
            section = unescapedKey(QByteArrayView(trimmed).sliced(1, (close < 0 ? trimmed.size() : close) - 1).trimmed());
            line.section = section;
            line.header = true;
        } else if (!trimmed.isEmpty() && trimmed[0] != ';' && trimmed[0] != '#') {
            // The '=' is found in the untrimmed bytes, so valueStart indexes line.bytes directly;
            // a line without '=' keeps no key.
            const qsizetype equals = line.bytes.indexOf('=');
            if (equals > 0) {
                line.key = unescapedKey(line.bytes.left(equals).trimmed());
                line.valueStart = equals + 1;
            }
        }
        lines << line;
    }
    return lines;
}

QString storeKey(const QString& section, const QString& key)
{
    // Keys before any header sit at the top level: key "k" in section "" stays "k", in section "s"
    // becomes "s/k".
    return section.isEmpty() ? key : section + u'/' + key;
}

} // namespace

QMap<QString, QString> parseIni(const QByteArray& text)
{
    QMap<QString, QString> values;
    for (const IniLine& line : iniLines(text))
        if (line.key && !line.key->isEmpty()) {
            // The '\r' of a CRLF line end is cut before decoding; for a repeated key, QMap::insert
            // keeps the later line's value.
            QByteArrayView value = QByteArrayView(line.bytes).sliced(line.valueStart);
            if (value.endsWith('\r'))
                value.chop(1);
            values.insert(storeKey(line.section, *line.key), unescapedValue(value));
        }
    return values;
}

QByteArray iniValue(const QString& value)
{
    QByteArray out;
    bool quote = value.startsWith(u' ') || value.endsWith(u' ') || value.startsWith(u'\t') || value.endsWith(u'\t');
    bool escapeHexDigit = false;
    // A leading '@' is doubled, which the reader's "@@" rule turns back into one: "@x" is written
    // "@@x".
    if (value.startsWith(u'@'))
        out += '@';
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        // ';' and ',' would end or split an unquoted value, so any of these three quotes the whole
        // value.
        if (c == ';' || c == ',' || c == '=')
            quote = true;
        // A hex digit right after a "\x" escape would be read as part of it, so it is escaped too:
        // code 1 then "a" gives "\x1\x61".
        if (escapeHexDigit && c < 128 && hexValue(static_cast<char>(c)) >= 0) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeHexDigit = false;
        switch (c) {
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            // A byte-order mark would be dropped by the reader of the line.
            if (c < 0x20 || c == 0x7F || c == 0xFEFF) {
                out += "\\x" + QByteArray::number(c, 16);
                escapeHexDigit = true;
            } else if (value[i].isHighSurrogate() && i + 1 < value.size()) {
                out += QStringView(value).sliced(i, 2).toUtf8();
                ++i;
            } else {
                out += QStringView(value).sliced(i, 1).toUtf8();
            }
        }
    }
    return quote ? '"' + out + '"' : out;
}

QByteArray withIniValues(const QByteArray& text, const QList<IniEntry>& entries)
{
    QList<IniLine> lines = iniLines(text);
    // A file with any CRLF line end gets '\r' on every line added or mended; the join adds the
    // '\n'.
    const QByteArray end = text.contains("\r\n") ? "\r" : "";
    for (IniLine& line : lines) {
        // A header without its closing bracket, mended for any other reader of the file.
        if (line.header && !line.bytes.contains(']'))
            line.bytes = line.bytes.trimmed() + ']' + end;
    }
    for (const IniEntry& entry : entries) {
        const QByteArray newLine = escapedKey(entry.key) + '=' + iniValue(entry.value) + end;
        bool found = false;
        qsizetype lastOfSection = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // lastOfSection ends at the section's last header or keyed line, so a new key goes
            // after its keys but before trailing blank or comment lines.
            if (lines[i].section != entry.section)
                continue;
            if (lines[i].header || lines[i].key)
                lastOfSection = i;
            if (lines[i].key == entry.key) {
                lines[i].bytes = newLine;
                found = true;
            }
        }
        if (found)
            continue;
        // The added line keeps its key, so a later entry with the same section and key replaces it
        // instead of adding another.
        IniLine added{newLine, entry.section, entry.key, 0, false};
        if (lastOfSection >= 0) {
            lines.insert(lastOfSection + 1, added);
            continue;
        }
        if (!lines.isEmpty() && !lines.last().bytes.trimmed().isEmpty())
            lines << IniLine{end, lines.last().section, std::nullopt, 0, false};
        lines << IniLine{'[' + escapedKey(entry.section) + ']' + end, entry.section, std::nullopt, 0, true};
        lines << added;
    }
    QByteArray out;
    for (const IniLine& line : lines)
        out += line.bytes + '\n';
    return out;
}

} // namespace Core
