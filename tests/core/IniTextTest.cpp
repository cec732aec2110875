// The settings file: read as Qt's settings read it, and values changed in place.
#include "core/IniText.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Values that could break a line-based file: a comma, ';' and '=', edge spaces, quotes, a
// backslash, Qt's @ prefixes, line breaks, control characters, a character outside the BMP and a
// null QString. Each must come back unchanged.
const QString kTrickyValues[] = {
    u"Petr"_s,
    u"Zdeňku, příteli"_s,
    u"a;b=c"_s,
    u" mezera na krajích "_s,
    u"\"v uvozovkách\""_s,
    u"zpětné \\ lomítko"_s,
    u"@ByteArray(x)"_s,
    u"@zavináč"_s,
    u"řádek\nřádek\r\ttab"_s,
    u"\u001b[31mbarva\u0007"_s,
    u"\u00011ab"_s,
    u"emoji 😀"_s,
    QString(),
};

TEST(IniText, WhatIsWrittenReadsBackTheSameHereAndInQtSettings)
{
    QTemporaryDir dir;
    int n = 0;
    for (const QString& value : kTrickyValues) {
        // withIniValues takes the old text and (section, key, value) triples, and parseIni returns
        // a map keyed "Section/Key".
        const QByteArray text = Core::withIniValues("[User]\nName=Petr\n", {{u"Options"_s, u"MyName"_s, value}});
        EXPECT_EQ(Core::parseIni(text).value(u"Options/MyName"_s), value) << text.toStdString();
        EXPECT_EQ(Core::parseIni(text).value(u"User/Name"_s), u"Petr"_s);
        // A file of its own each: Qt's settings keep a file they read in a cache of their own.
        const QString path = dir.filePath(u"s%1.ini"_s.arg(++n));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        // QSettings must read the same value from the written text, so both programs agree.
        const QSettings qt(path, QSettings::IniFormat);
        EXPECT_EQ(qt.value(u"Options/MyName"_s).toString(), value) << text.toStdString();
    }
}

TEST(IniText, FilesWrittenByQtSettingsAreReadTheSame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"s.ini"_s);
    {
        QSettings qt(path, QSettings::IniFormat);
        // QSettings writes the file when it goes out of scope at the closing brace, before the
        // file is read.
        for (int i = 0; i < static_cast<int>(std::size(kTrickyValues)); ++i)
            qt.setValue(u"Options/Key%1"_s.arg(i), kTrickyValues[i]);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QMap<QString, QString> values = Core::parseIni(file.readAll());
    for (int i = 0; i < static_cast<int>(std::size(kTrickyValues)); ++i)
        EXPECT_EQ(values.value(u"Options/Key%1"_s.arg(i)), kTrickyValues[i]) << i;
}

TEST(IniText, HandWrittenFilesAreForgiven)
{
    // A byte order mark with CRLF, an unclosed section header, spaces with a trailing remark, a
    // repeated key where the last one wins, an unquoted comma whose following space is dropped,
    // and a key without '=' that reads as empty.
    const struct
    {
        QByteArray text;
        QString key;
        QString value;
    } cases[] = {
        {"\xEF\xBB\xBF[User]\r\nName=Petr\r\n", u"User/Name"_s, u"Petr"_s},
        {"[User\nName=Petr\n", u"User/Name"_s, u"Petr"_s},
        {"[Values]\nNalada = 3 ; at the last close\n", u"Values/Nalada"_s, u"3"_s},
        {"[Values]\nNalada=1\nNalada=2\n", u"Values/Nalada"_s, u"2"_s},
        {"[User]\nSalutation=Zdeňku, příteli\n", u"User/Salutation"_s, u"Zdeňku,příteli"_s},
        {"; only a remark\n[User]\n# another\nName\n", u"User/Name"_s, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Core::parseIni(c.text).value(c.key), c.value) << c.text.toStdString();
}

TEST(IniText, AChangeTouchesOnlyItsOwnLine)
{
    const QByteArray before = "[Values]\r\nNalada = 3\r\n; the mood\r\n\r\n[User]\r\nName=Petr\r\n";
    // Only the changed line is rewritten, without its spaces around '='; the remark, the blank
    // line and the CRLF endings stay.
    EXPECT_EQ(Core::withIniValues(before, {{u"Values"_s, u"Nalada"_s, u"4"_s}}),
              "[Values]\r\nNalada=4\r\n; the mood\r\n\r\n[User]\r\nName=Petr\r\n");
    // A new key goes at the end of its existing section; a missing section is added after a blank
    // line, with the file's own CRLF.
    EXPECT_EQ(Core::withIniValues(before, {{u"User"_s, u"Sex"_s, u"Muž"_s}, {u"Options"_s, u"Font"_s, u"Dark"_s}}),
              before + "Sex=Muž\r\n\r\n[Options]\r\nFont=Dark\r\n");
    // Empty text gets '\n' line endings.
    EXPECT_EQ(Core::withIniValues("", {{u"Values"_s, u"Nalada"_s, u"1"_s}}), "[Values]\nNalada=1\n");
    // The unclosed header is closed, and the missing final newline is added before the new key.
    EXPECT_EQ(Core::withIniValues("[User\nName=Petr", {{u"User"_s, u"Sex"_s, u"Žena"_s}}),
              "[User]\nName=Petr\nSex=Žena\n");
}

TEST(IniText, AByteOrderMarkInAValueIsKept)
{
    for (const QString& value : {u"\uFEFF"_s, u"\uFEFF\uFEFFa"_s, u"a\uFEFF"_s}) {
        // The text begins with two byte order marks; only one is taken as the file's mark, so a
        // mark inside a value must survive writing and reading.
        const QByteArray text = Core::withIniValues("\xEF\xBB\xBF\xEF\xBB\xBF", {{u"Options"_s, u"MyName"_s, value}});
        EXPECT_EQ(Core::parseIni(text).value(u"Options/MyName"_s), value) << text.toStdString();
    }
}

} // namespace
