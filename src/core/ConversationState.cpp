#include "ConversationState.h"

using namespace Qt::Literals::StringLiterals;

namespace Core {

KnowledgeItem knowledgeItemFor(double storedValue)
{
    static constexpr KnowledgeItem kItems[] = {KnowledgeItem::None, KnowledgeItem::Small, KnowledgeItem::Normal,
                                               KnowledgeItem::Big, KnowledgeItem::Genius};
    for (int level = 0; level <= 4; ++level)
        if (storedValue == level)
            return kItems[level];
    return KnowledgeItem::Unchecked;
}

int knowledgeItemLevel(KnowledgeItem item)
{
    switch (item) {
    case KnowledgeItem::Small:
        return 1;
    case KnowledgeItem::Normal:
        return 2;
    case KnowledgeItem::Big:
        return 3;
    case KnowledgeItem::Genius:
        return 4;
    case KnowledgeItem::Unchecked:
    case KnowledgeItem::None:
        break;
    }
    return 0;
}

bool UserProfile::isMale() const
{
    return sex == u"Muž"_s;
}

QString ConversationState::moodNumbersText() const
{
    return moodValue.toBasicText() + u","_s + moodComponentA.toBasicText() + u","_s +
           moodComponentB.toBasicText();
}

const std::array<QString, 8>& natureNames()
{
    static const std::array<QString, 8> names{u"Stroj"_s,    u"Klidná"_s, u"Veselá"_s,  u"Umírněná"_s,
                                              u"Náladová"_s, u"Mrzutá"_s, u"Vzteklá"_s, u"Nedůvěřivá - Výbušná"_s};
    return names;
}

} // namespace Core
