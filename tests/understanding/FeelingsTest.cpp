// Sad news gets kindness and good news joy, however it is worded, with the understanding layer
// on; never the brush-offs some sentence templates would give.
#include "ShippedConversation.h"
#include "fakes/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Case
{
    const char16_t* sentence;
    const char16_t* tag; // "soucit" for kindness, "radost" for joy
};

const Case kCases[] = {
    {u"ztratila jsem práci", u"soucit"},
    {u"Přišel jsem o práci.", u"soucit"},
    {u"Dostala jsem čtyřku z matiky a máma bude řvát.", u"soucit"},
    {u"dostal jsem pětku z diktátu", u"soucit"},
    {u"Asi propadnu z fyziky.", u"soucit"},
    {u"Cítím se strašně sám.", u"soucit"},
    {u"je mi hrozně smutno", u"soucit"},
    {u"Nikdo mě už nemá rád.", u"soucit"},
    {u"Mám radost, brácha se vrátil z nemocnice.", u"radost"},
    {u"Babičku pustili z nemocnice!", u"radost"},
    {u"Děda se uzdravil.", u"radost"},
    {u"Náš pes se našel!", u"radost"},
    {u"Mám strašně velkou radost.", u"radost"},
    {u"Táta už nemá rakovinu a je mu líp.", u"radost"},
};

TEST(Feelings, KindnessForTroubleAndJoyForGoodNews)
{
    ShippedConversation chat(true, u"Žena"_s);
    ASSERT_TRUE(chat.loaded);
    const auto& s = chat.session.state;
    for (const Case& c : kCases) {
        const QString sentence = QString::fromUtf16(c.sentence);
        chat.say(sentence);
        EXPECT_EQ(s.answerTag, QString::fromUtf16(c.tag)) << sentence.toStdString() << " → " << s.answer.toStdString();
        EXPECT_NE(s.answer, u"Tak pracuj."_s);
        EXPECT_NE(s.answer, u"Pozdravuj ji."_s);
    }
}

} // namespace
