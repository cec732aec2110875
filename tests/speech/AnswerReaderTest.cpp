/*
 * Tests AnswerReader over FakeSpeech, which records each utterance, its rate and each stop, and
 * ends an utterance only when finish is called. The reader speaks each answer at once at the set
 * rate and stops when the user types. An answer recognised as the crisis reply is read slower by
 * kCalmer, and typing or switching off leave it alone. An answer given meanwhile is spoken after
 * the reply ends.
 */
#include "fakes/FakeSpeech.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kCrisis = u"Mrzí mě, že ti je tak zle. Zavolej na Linku bezpečí 116 111 nebo na Linku první "
                        u"psychické pomoci 116 123, obě jsou zdarma a nonstop."_s;

struct Reader : ::testing::Test
{
    FakeSpeech speech;
    Core::AnswerReader reader{speech};

    void SetUp() override
    {
        reader.setRate(0.2);
        reader.setEnabled(true);
    }
};

} // namespace

TEST_F(Reader, eachAnswerIsReadAsItAppearsAndTypingStopsIt)
{
    reader.answer(u"Ahoj, jak se máš?"_s);
    ASSERT_EQ(speech.said, QStringList{u"Ahoj, jak se máš?"_s});
    EXPECT_DOUBLE_EQ(speech.rates.last(), 0.2);
    reader.userTyped();
    EXPECT_FALSE(speech.speaking());
    EXPECT_EQ(speech.stops, 1);
    reader.userTyped();
    // userTyped stops speech only while something is being spoken.
    EXPECT_EQ(speech.stops, 1) << "nothing to stop once it is quiet";
}

TEST_F(Reader, switchedOffOrWithoutAVoiceNothingIsRead)
{
    reader.setEnabled(false);
    reader.answer(u"Ahoj"_s);
    reader.answer(kCrisis);
    EXPECT_TRUE(speech.said.isEmpty());

    FakeSpeech mute;
    mute.reason = u"Chybí český hlas."_s;
    Core::AnswerReader silent(mute);
    silent.setEnabled(true);
    // With an unavailability reason set on the engine, enabling is refused and enabled() stays
    // false.
    EXPECT_FALSE(silent.enabled());
    silent.answer(u"Ahoj"_s);
    EXPECT_TRUE(mute.said.isEmpty());
}

TEST_F(Reader, theCrisisAnswerIsReadCalmlyAndWhole)
{
    reader.answer(kCrisis);
    ASSERT_EQ(speech.said, QStringList{kCrisis});
    // The crisis reply is read at the chosen rate less kCalmer.
    EXPECT_DOUBLE_EQ(speech.rates.last(), 0.2 - Core::AnswerReader::kCalmer);
    // Typing, switching off and the next answer all leave it be.
    reader.userTyped();
    reader.setEnabled(false);
    reader.setEnabled(true);
    reader.answer(u"A co dál?"_s);
    EXPECT_TRUE(speech.speaking());
    EXPECT_EQ(speech.stops, 0);
    // The answer given during the crisis reply has not been spoken yet.
    EXPECT_EQ(speech.said.size(), 1);
    // Once read to its end, the answer that waited follows at the chosen rate.
    speech.finish();
    EXPECT_EQ(speech.said, (QStringList{kCrisis, u"A co dál?"_s}));
    EXPECT_DOUBLE_EQ(speech.rates.last(), 0.2);
    reader.userTyped();
    EXPECT_FALSE(speech.speaking());
}

TEST(CrisisAnswer, isKnownByEitherHelpline)
{
    // A message naming either helpline counts as the crisis answer; another emergency number does
    // not.
    EXPECT_TRUE(Core::AnswerReader::isCrisisAnswer(u"Linka bezpečí 116 111"_s));
    EXPECT_TRUE(Core::AnswerReader::isCrisisAnswer(u"Linka první psychické pomoci 116 123"_s));
    EXPECT_FALSE(Core::AnswerReader::isCrisisAnswer(u"Zavolej 112."_s));
}
