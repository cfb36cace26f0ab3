/*
 * Reads colours back as red, green, blue and alpha, and compares whole colours for equality. A
 * white level fills all three channels: 0.25 with alpha 0.5 gives 0.25, 0.25, 0.25, 0.5.
 */
#include "ui/Color.h"

#include <gtest/gtest.h>

TEST(Color, ComponentsOfSystemAndMadeColours) {
    struct Case {
        ui::Color c;
        double r, g, b, a;
    };
    const Case cases[] = {
        {ui::Color::whiteColor(), 1, 1, 1, 1},
        {ui::Color::blackColor(), 0, 0, 0, 1},
        {ui::Color::clearColor(), 0, 0, 0, 0},
        {ui::Color::orangeColor(), 1, 0.5, 0, 1},
        {ui::Color::lightGrayColor(), 2.0 / 3, 2.0 / 3, 2.0 / 3, 1},
        {ui::Color::colorWithWhiteAlpha(0.25, 0.5), 0.25, 0.25, 0.25, 0.5},
        {ui::Color::colorWithRedGreenBlueAlpha(32 / 255.0, 52 / 255.0, 111 / 255.0, 1), 32 / 255.0,
         52 / 255.0, 111 / 255.0, 1},
    };
    for (const auto& c : cases) {
        double r, g, b, a;
        // The return value tells whether the components could be read, and the four outputs are
        // filled through the pointers.
        EXPECT_TRUE(c.c.getRedGreenBlueAlpha(&r, &g, &b, &a));
        EXPECT_DOUBLE_EQ(r, c.r);
        EXPECT_DOUBLE_EQ(g, c.g);
        EXPECT_DOUBLE_EQ(b, c.b);
        EXPECT_DOUBLE_EQ(a, c.a);
    }
    EXPECT_EQ(ui::Color::colorWithRedGreenBlueAlpha(1, 0, 0, 1), ui::Color::redColor());
    // The same red with half the alpha must compare unequal, so alpha counts in the comparison.
    EXPECT_NE(ui::Color::redColor(), ui::Color::redColor().colorWithAlphaComponent(0.5));
}
