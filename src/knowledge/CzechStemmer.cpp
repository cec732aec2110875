#include "CzechStemmer.h"

#include <array>

namespace Knowledge {

namespace {

bool endsWith(const QString& s, qsizetype len, QStringView suffix)
{
    return len >= suffix.size() && QStringView(s).left(len).endsWith(suffix);
}

bool endsWithAny(const QString& s, qsizetype len, std::initializer_list<QStringView> suffixes)
{
    for (QStringView suffix : suffixes)
        if (endsWith(s, len, suffix))
            return true;
    return false;
}

// The published ending lists with their diacritics folded, as the words are.
qsizetype removeCase(const QString& s, qsizetype len)
{
    if (len > 7 && endsWith(s, len, u"atech"))
        return len - 5;
    if (len > 6 && endsWithAny(s, len, {u"etem", u"atum"}))
        return len - 4;
    if (len > 5 && endsWithAny(s, len, {u"ech", u"ich", u"eho", u"emi", u"emu", u"ete", u"eti", u"iho", u"imi",
                                        u"imu", u"ach", u"ata", u"aty", u"ych", u"ama", u"ami", u"ove", u"ovi",
                                        u"ymi"}))
        return len - 3;
    if (len > 4 && endsWithAny(s, len, {u"em", u"es", u"im", u"um", u"at", u"am", u"os", u"us", u"ym", u"mi",
                                        u"ou"}))
        return len - 2;
    if (len > 3) {
        switch (s[len - 1].unicode()) {
        case u'a':
        case u'e':
        case u'i':
        case u'o':
        case u'u':
        case u'y':
            return len - 1;
        default:
            break;
        }
    }
    return len;
}

qsizetype removePossessives(const QString& s, qsizetype len)
{
    if (len > 5 && endsWithAny(s, len, {u"ov", u"in", u"uv"}))
        return len - 2;
    return len;
}

qsizetype normalize(QString& s, qsizetype len)
{
    if (endsWith(s, len, u"ct")) {
        s[len - 2] = u'c';
        s[len - 1] = u'k';
        return len;
    }
    if (endsWith(s, len, u"st")) {
        s[len - 2] = u's';
        s[len - 1] = u'k';
        return len;
    }
    switch (s[len - 1].unicode()) {
    case u'c':
        s[len - 1] = u'k';
        return len;
    case u'z':
        s[len - 1] = u'h';
        return len;
    default:
        break;
    }
    if (len > 1 && s[len - 2] == u'e') {
        s[len - 2] = s[len - 1];
        return len - 1;
    }
    return len;
}

} // namespace

QString czechStem(QStringView word)
{
    QString s = word.toString();
    qsizetype len = removeCase(s, s.size());
    len = removePossessives(s, len);
    if (len > 0)
        len = normalize(s, len);
    s.truncate(len);
    return s;
}

} // namespace Knowledge
