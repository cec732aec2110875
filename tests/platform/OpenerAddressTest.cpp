/*
 * Checks that Platform::openerAddress turns a link's text into the address passed to the opener
 * script.
 */
#include "platform/LinuxPlatform.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The opener is a shell script: only the characters an address may hold reach it.
TEST(OpenerAddress, EveryCharacterOutsideTheAllowedSetIsPercentEncoded)
{
    const struct
    {
        QString target;
        QString address;
    } cases[] = {
        {u"www.seznam.cz"_s, u"http://www.seznam.cz"_s},
        {u"http://x.cz/a`b\"c<d>e{f}g|h^i\\j k"_s, u"http://x.cz/a%60b%22c%3Cd%3Ee%7Bf%7Dg%7Ch%5Ei%5Cj%20k"_s},
        {u"www.x.cz/?q=ahoj&x=[1]"_s, u"http://www.x.cz/?q=ahoj&x=%5B1%5D"_s},
        {u"http://[::1]:8080/a"_s, u"http://[::1]:8080/a"_s},
        {u"http://x.cz/$(id);a'b!c*d+e,f=g~h@i#j"_s, u"http://x.cz/$(id);a'b!c*d+e,f=g~h@i#j"_s},
        {u"http://x.cz/žluťoučký"_s, u"http://x.cz/%C5%BElu%C5%A5ou%C4%8Dk%C3%BD"_s},
        {u"http://x.cz/50%25"_s, u"http://x.cz/50%25"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::openerAddress(c.target), c.address) << c.target.toStdString();

    // These are the characters a URI may hold unencoded, plus %, so control characters, spaces and
    // quotes must never come through.
    static const QString allowed = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#[]@!$&'()*+,;=%"_s;
    for (const QString& hostile : {u"http://a.cz/\u0001\u001b\n\r\t x"_s, u"a.cz/\"; rm -rf ~; \""_s}) {
        const QString address = Platform::openerAddress(hostile);
        for (QChar c : address)
            EXPECT_TRUE(allowed.contains(c)) << address.toStdString();
    }
}

} // namespace
