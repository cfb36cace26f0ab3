// The fingerprint set behind the store's "never stored" answers: no text
// added is ever reported missing, across the table's growth.
#include "store/TextFingerprints.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextFingerprints, EveryTextAddedIsFoundAcrossGrowthAndFewOthersAre) {
    cd::TextFingerprints set;
    EXPECT_FALSE(set.mayContain(""));
    EXPECT_FALSE(set.mayContain("med-0000001"));
    constexpr int count = 50000;
    for (int i = 0; i < count; ++i)
        set.insert("med-" + std::to_string(i));
    set.insert("");
    set.insert("med-7"); // again: counted once
    EXPECT_EQ(set.size(), static_cast<size_t>(count + 1));
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(set.mayContain("med-" + std::to_string(i))) << i;
    EXPECT_TRUE(set.mayContain(""));
    int falseAnswers = 0;
    for (int i = count; i < 2 * count; ++i)
        falseAnswers += set.mayContain("med-" + std::to_string(i));
    EXPECT_LE(falseAnswers, 1);
}

} // namespace
