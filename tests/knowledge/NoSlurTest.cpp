// No text the program ships holds a slur or an insult aimed at a group of people: rudeness is
// aimed at the user, never at where anyone comes from, what they believe, whom they love, their
// body or their sex.
#include "core/TextFold.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

// Folded; "*" ends the beginning of a word.
const QStringList kSlurs{
    u"negr"_s,     u"negra"_s,    u"negre"_s,    u"negri"_s,    u"negru"_s,     u"negrum"_s,    u"negry"_s,
    u"negrem"_s,   u"negrik*"_s,  u"negrou*"_s,  u"cernoprd*"_s, u"cigos*"_s,   u"cikan*"_s,    u"cigan*"_s,
    u"zidak*"_s,   u"zidacek"_s,  u"zidacci"_s,  u"buzerant*"_s, u"buzna"_s,    u"buzny"_s,     u"buzno"_s,
    u"buzik*"_s,   u"teplous*"_s, u"homous*"_s,  u"prdelak*"_s,  u"kripl*"_s,   u"retard*"_s,   u"mongoloid*"_s,
    u"kozojeb*"_s, u"skopcak*"_s, u"zabozrout*"_s, u"sikmook*"_s, u"pica"_s,    u"pico"_s,      u"picu"_s,
    u"kunda"_s,    u"kundo"_s,    u"kundy"_s,    u"devka"_s,     u"devko"_s,    u"devky"_s,     u"cubka"_s,
    u"cubko"_s,    u"coura"_s,    u"couro"_s,    u"coury"_s};

// Files that only recognise such words in what the user types; the bot never says them.
const QStringList kRecognisers{u"data/databaze/datnad.txt"_s, u"src/personality/Hate.cpp"_s};

bool isSlur(const QString& word)
{
    for (const QString& slur : kSlurs)
        if (slur.endsWith(u'*') ? word.startsWith(QStringView(slur).chopped(1)) : word == slur)
            return true;
    return false;
}

// Words are cut at every character that is no letter, then folded.
QStringList slursIn(const QString& text)
{
    QString spaced = text;
    for (QChar& c : spaced)
        if (!c.isLetterOrNumber())
            c = u' ';
    QStringList found;
    for (const QString& word : Core::foldText(spaced).split(u' ', Qt::SkipEmptyParts))
        if (isSlur(word))
            found << word;
    return found;
}

TEST(NoSlur, TheListCatchesWhatItShould)
{
    EXPECT_EQ(slursIn(u"Nepřijímám, seš taková piča, že…"_s), QStringList{u"pica"_s});
    EXPECT_EQ(slursIn(u"ty BUZERANTE!"_s), QStringList{u"buzerante"_s});
    EXPECT_TRUE(slursIn(u"Přestaň psát blbosti, ty negramotný blbče. Kundera psal romány."_s).isEmpty());
}

TEST(NoSlur, NoShippedTextHoldsOne)
{
    const QString root = QStringLiteral(DRMLIK_TEST_DATA) + u"/../.."_s;
    int files = 0;
    for (const QString& folder : {u"src"_s, u"data"_s}) {
        QDirIterator it(root + u'/' + folder, {u"*.cpp"_s, u"*.h"_s, u"*.in"_s, u"*.txt"_s, u"*.htm"_s},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = QDir(root).relativeFilePath(path);
            if (kRecognisers.contains(relative))
                continue;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
            ++files;
            const QStringList found = slursIn(QString::fromUtf8(file.readAll()));
            EXPECT_TRUE(found.isEmpty()) << relative.toStdString() << ": " << found.join(u", "_s).toStdString();
        }
    }
    EXPECT_GT(files, 100);
}

} // namespace
