// Numbers as the interface prints them: at most 7 significant digits, no trailing zeros.
#include <gtest/gtest.h>

#include <string>

#include "game/core/number_text.h"

TEST(NumberText, FloatsKeepSevenSignificantDigitsWithoutTrailingZeros) {
    struct Case {
        float f;
        const char* want;
    };
    const Case cases[] = {
        {3.0f, "3"}, {2.5f, "2.5"}, {1.67f, "1.67"}, {0.1f, "0.1"}, {-0.0f, "0"}, {-4.25f, "-4.25"},
        {1234567.0f, "1234567"}, {1.2345678f, "1.234568"}, {0.4f * 100, "40"},
        // Minutes of a time goal, made as hundredths: no float noise reaches the text.
        {167 * 0.01f, "1.67"}, {125 * 0.01f, "1.25"}, {150 * 0.01f, "1.5"}, {100.0f / 3, "33.33333"}, {0.1f + 0.2f, "0.3"},
    };
    for (const Case& c : cases) EXPECT_EQ(number_text(c.f), c.want) << c.want;
    EXPECT_EQ(number_text(-12), "-12");
    std::string s = "x";
    append_number(s, 7);
    append_number(s, 0.5f);
    EXPECT_EQ(s, "x70.5") << "appended to what is there";
}
