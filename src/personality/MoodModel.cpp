/*
 * Keeps the bot's mood as two components, A and B, whose mean is the mood value. Around −7 is
 * Skvělá, the best label, and 6 or more is Hrozná, the worst. Each turn, startTurnMood adds the
 * standing −0.5 push and labels the value. Stages then add pushes to moodImpulseA and
 * moodImpulseB, settleMood lets the nature scale them into the components, and finishMood clamps,
 * relabels and stores the level. restoreMood sets all of this from a stored level at start-up.
 */
#include "MoodModel.h"

#include "core/SettingsStore.h"

#include <array>

using namespace Qt::Literals::StringLiterals;
using Core::Decimal4;

namespace Personality {

namespace {

const std::array<QString, 6>& labels()
{
    // Index 0 is the empty label for "no level"; 1 to 5 run from best to worst, matching the
    // stored level.
    static const std::array<QString, 6> all{QString(), u"Skvělá"_s, u"Dobrá"_s, u"Průměrná"_s, u"Špatná"_s,
                                            u"Hrozná"_s};
    return all;
}

Decimal4 doubled(Decimal4 d)
{
    return d * 2;
}

// Natures marked so take the changed impulses themselves before adding them.
void applyNature(Core::ConversationState& s, Core::Random& random)
{
    Decimal4& dA = s.moodImpulseA;
    Decimal4& dB = s.moodImpulseB;
    const Decimal4 zero;
    const QString& nature = s.nature;
    const auto& names = Core::natureNames();

    // Positive pushes worsen the mood, so each nature scales good (negative) and bad (positive)
    // pushes separately. For example, Veselá turns dA = −1 into −2 but +1 into +0.5.
    if (nature == names[1]) { // Klidná
        s.moodComponentA += dA.halved();
        s.moodComponentB += dB.halved();
    } else if (nature == names[2]) { // Veselá
        s.moodComponentA += dA < zero ? doubled(dA) : dA.halved();
        s.moodComponentB += dB < zero ? doubled(dB) : dB.halved();
    } else if (nature == names[3]) { // Umírněná
        s.moodComponentA += dA;
        s.moodComponentB += dB;
    } else if (nature == names[4]) { // Náladová
        // Náladová doubles, halves or keeps both pushes together, with one draw per turn.
        const int r = random.draw(3);
        if (r == 1) {
            dA = doubled(dA);
            dB = doubled(dB);
        } else if (r == 2) {
            dA = dA.halved();
            dB = dB.halved();
        }
        s.moodComponentA += dA;
        s.moodComponentB += dB;
    } else if (nature == names[5]) { // Mrzutá
        // Mrzutá halves only the good, negative pushes; bad ones count in full.
        if (dA < zero)
            dA = dA.halved();
        if (dB < zero)
            dB = dB.halved();
        s.moodComponentA += dA;
        s.moodComponentB += dB;
    } else if (nature == names[6]) { // Vzteklá: bad pushes on B hurt twice as much as on A
        if (dB > zero)
            dB = dB * 4;
        if (dA > zero)
            dA = doubled(dA);
        s.moodComponentA += dA;
        s.moodComponentB += dB;
    } else if (nature == names[7]) { // Nedůvěřivá - Výbušná
        // Bad pushes are doubled and good ones halved: +1 becomes +2 and −1 becomes −0.5.
        dB = dB > zero ? doubled(dB) : dB.halved();
        dA = dA > zero ? doubled(dA) : dA.halved();
        s.moodComponentA += dA;
        s.moodComponentB += dB;
    } else { // Stroj, or no nature at all
        // Any unmatched nature resets both components each turn, so the value stays 0, which is
        // Průměrná.
        s.moodComponentA = zero;
        s.moodComponentB = zero;
    }
}

} // namespace

Decimal4 moodValueOf(const Core::ConversationState& state)
{
    return (state.moodComponentA + state.moodComponentB).halved();
}

QString moodLabelFor(Decimal4 v, const QString& current, bool atEnd)
{
    const auto n = [](double x) { return Decimal4::fromDouble(x); };
    // At the start of a turn, a value above 7 fits no row and keeps current, while at the end
    // every value from 6 up is Hrozná. A value below −7, such as −7.5, also keeps current, which
    // is why finishMood clamps to −7 first.
    if (atEnd ? v >= n(6) : (v >= n(6) && v <= n(7)))
        return labels()[5];
    if (v >= n(3) && v < n(6))
        return labels()[4];
    if (v > n(-3) && v < n(3))
        return labels()[3];
    if (v > n(-6) && v <= n(-3))
        return labels()[2];
    if (v >= n(-7) && v <= n(-6))
        return labels()[1];
    return current;
}

int moodLevelOf(const QString& label)
{
    for (int level = 1; level <= 5; ++level)
        if (labels()[level] == label)
            return level;
    return 0;
}

const QString& moodLabelOfLevel(int level)
{
    return labels()[level >= 1 && level <= 5 ? level : 0];
}

void startTurnMood(Core::ConversationState& s)
{
    if (s.moodLevel == 0)
        s.moodLevel = 3;
    // Subtracted, not assigned, so the standing push adds to the impulses as they stand.
    s.moodImpulseB -= Decimal4::fromDouble(0.5);
    s.moodImpulseA -= Decimal4::fromDouble(0.5);
    s.moodValue = (s.moodComponentA + s.moodComponentB).floored().halved();
    s.moodLabel = moodLabelFor(s.moodValue, s.moodLabel, false);
}

void readNatureFromMenu(Core::ConversationState& s)
{
    // Menu item i maps to natureNames()[i]; with nothing checked, the nature stays as it was.
    for (std::size_t i = 0; i < s.menus.nature.size(); ++i)
        if (s.menus.nature[i])
            s.nature = Core::natureNames()[i];
}

void settleMood(Core::ConversationState& s, Core::Random& random)
{
    applyNature(s, random);
    s.moodValue = moodValueOf(s);
}

void finishMood(Core::ConversationState& s)
{
    s.moodValue = moodValueOf(s);
    // Only the low end is clamped, because high values all take Hrozná from the end table.
    if (s.moodValue < Decimal4::fromInt(-7))
        s.moodValue = Decimal4::fromInt(-7);
    s.moodLabel = moodLabelFor(s.moodValue, s.moodLabel, true);
    const int level = moodLevelOf(s.moodLabel);
    // An unknown label leaves the stored level as it was.
    if (level != 0)
        s.moodLevel = static_cast<std::uint8_t>(level);
}

void restoreMood(Core::ConversationState& s, const QString& storedLevel)
{
    // The start values for levels 1–5 are −7, −4, 0, 4 and 7, and each lies inside its own label's
    // range.
    static const int startValues[] = {0, -7, -4, 0, 4, 7};
    const double number = Core::readNumber(storedLevel.isEmpty() ? u"3"_s : storedLevel);
    // Checked as a number first: a huge stored value does not fit an int.
    if (!(number >= 1 && number <= 5))
        return;
    const int level = static_cast<int>(number);
    // Fractions such as "2.5" are rejected as well, leaving the state unchanged.
    if (level != number)
        return;
    s.moodLevel = static_cast<std::uint8_t>(level);
    const Decimal4 start = Decimal4::fromInt(startValues[level]);
    s.moodValue = start;
    s.moodComponentA = start;
    s.moodComponentB = start;
    s.moodLabel = labels()[level];
}

} // namespace Personality
