#include "ConversationState.h"

using namespace Qt::Literals::StringLiterals;

namespace Engine {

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

} // namespace Engine
