// Tests of the text and number helpers: splitting with empty pieces, version parsing that leaves
// missing parts alone, left-to-right replacement and the star-amount grouping.
#include "Classes/UI/LayoutUtil.h"
#include "Classes/UI/TalUtils.h"

#include <gtest/gtest.h>

namespace {

// Checks the string and number helpers with plain inputs and expected texts, without a scene or
// shared state. LayoutUtil covers splitting, joining, version parts and replacement, and TalUtils
// writes amounts either grouped in full or shortened to three digits.
TEST(TextHelpersTest, SplittingDropsEmptyPieces) {
    EXPECT_EQ(LayoutUtil::split("1,,2,", ','), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(LayoutUtil::split("", ',').empty());
    EXPECT_TRUE(LayoutUtil::split(",,", ',').empty());
    // A piece that is not a number becomes 0 and keeps its place, so the positions of the others
    // do not shift.
    EXPECT_EQ(LayoutUtil::split_int("3,x,-4", ','), (std::vector<int>{3, 0, -4}));
    EXPECT_EQ(LayoutUtil::comp({"1", "2", "3"}), "1,2,3");
    EXPECT_EQ(LayoutUtil::comp({}), "");
}

TEST(TextHelpersTest, VersionPartsBeyondTheTextKeepTheirValues) {
    int major = 9;
    int minor = 9;
    int patch = 9;
    // The text has no third part, so patch keeps its 9. Callers have to give the parts a starting
    // value.
    LayoutUtil::parseVer("2.10", &major, &minor, &patch);
    EXPECT_EQ((std::vector<int>{major, minor, patch}), (std::vector<int>{2, 10, 9}));
    LayoutUtil::parseVer("1.2.3.4", &major, &minor, &patch);
    EXPECT_EQ((std::vector<int>{major, minor, patch}), (std::vector<int>{1, 2, 3}));
    // The later outputs may be left out when only the first part is wanted.
    LayoutUtil::parseVer("7.8.9", &major);
    EXPECT_EQ(major, 7);
}

TEST(TextHelpersTest, ReplacementContinuesAfterEachInsertedText) {
    std::string text = "aXbXc";
    // The search goes on behind the inserted "XX"; starting inside it would find X again without
    // end. The argument itself is changed as well as returned.
    EXPECT_EQ(LayoutUtil::strReplace(text, "X", "XX"), "aXXbXXc");
    EXPECT_EQ(text, "aXXbXXc");
    std::string unchanged = "abc";
    // An empty search text would match at every position, so it leaves the text as it is.
    EXPECT_EQ(LayoutUtil::strReplace(unchanged, "", "z"), "abc");
}

TEST(TextHelpersTest, AmountsAreGroupedByThousands) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {999999999999999999, "999,999,999,999,999,999"},
        {-1000, "-1,000"},
        {-100, "-100"},
    };
    // The sign is not counted as a digit: -100 gets no comma after the minus.
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(TalUtils::commaFormat(value), text);
    }
    EXPECT_EQ(TalUtils::tapCountFormat(12345), "12,345/Tap");
}

TEST(TextHelpersTest, ShortFormsKeepThreeDigitsNeverRoundedUp) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1.00K"},
        {1999, "1.99K"},
        {12345, "12.3K"},
        {123456, "123K"},
        {999999, "999K"},
        {1000000, "1.00M"},
        {4567890, "4.56M"},
        {7890000000, "7.89B"},
        {1000000000000, "1.00T"},
        {56789000000000, "56.7T"},
        {999999999999999999, "999Qa"},
        {9223372036854775807, "9.22Qi"},
        {-12345, "-12.3K"},
        {-9223372036854775807 - 1, "-9.22Qi"},
    };
    // Digits are cut off, not rounded: 999999 stays 999K instead of becoming 1.00M. The lowest
    // 64-bit value is included because its positive counterpart does not fit the type.
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(TalUtils::shortFormat(value), text) << value;
    }
}

} // namespace
