// CharaPopupTextTest: the words of the resident pop-ups with their places filled as text.
#include "Classes/Scene/CharaPopupText.h"

#include <gtest/gtest.h>

namespace {

TEST(CharaPopupTextTest, WordPlacesAreFilledAsTextNeverAsFormats) {
    EXPECT_EQ(
        CharaPopupText::fillPlaces("%s had a lovely stay. Come back soon, %s!", {"Pip", "Pip"}),
        "Pip had a lovely stay. Come back soon, Pip!");
    EXPECT_EQ(CharaPopupText::fillPlaces("Bye %s!", {"Pip", "Pip"}), "Bye Pip!");
    EXPECT_EQ(CharaPopupText::fillPlaces("100%% %d %n %s", {"%s%n"}), "100% %d %n %s%n")
        << "other conversions stay as text and a value is never read as a format";
    EXPECT_EQ(CharaPopupText::fillPlaces("%s and %s", {"one"}), "one and ");
}

} // namespace
