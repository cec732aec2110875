// The terminal's history file: read in both formats, one sentence a line, bounded.
#include "core/HistoryFile.h"

#include <gtest/gtest.h>

namespace {

TEST(HistoryFile, ReadsTheOlderFormatAndDropsWhatIsNoSentence)
{
    const QList<QByteArray> expected{"kolik je hodin", "a\\b", "dobrou noc"};
    EXPECT_EQ(Core::parseHistory("_HiStOrY_V2_\nkolik\\040je\\040hodin\na\\\\b\n\\040\ndobrou\\040noc\n"), expected);
    EXPECT_EQ(Core::parseHistory("kolik je hodin\r\na\\b\r\n   \r\n\r\ndobrou noc"), expected);
}

TEST(HistoryFile, ALineIsAddedOnceAndTheOldestGoBeyondTheLimit)
{
    const QList<QByteArray> history{"jedna", "dva", "tři"};
    EXPECT_EQ(Core::historyWithLine(history, "tři", 5), "jedna\ndva\ntři\n");
    EXPECT_EQ(Core::historyWithLine(history, "čtyři", 3), "dva\ntři\nčtyři\n");
    // Kept as the first line, it would turn the file into the older format.
    EXPECT_EQ(Core::historyWithLine({}, "_HiStOrY_V2_", 3), "");
    EXPECT_EQ(Core::historyWithLine({"_HiStOrY_V2_"}, "a\\040b", 3), "a\\040b\n");
}

} // namespace
