/*
 * Checks the XPM decoder and two steps that work on its result, clearing a colour and enlarging. A
 * tiny picture gives pixel lists that can be worked out by hand; the program's own drawings then
 * go through the same decoder. Pixels run row by row from the top, as 0xAARRGGBB, with 0 for
 * transparent.
 */
#include "art/art.h"
#include "platform/xpm.h"

#include <gtest/gtest.h>

namespace {

// The header gives width 3, height 2, 3 colours and 1 character per pixel. The space is a colour
// key, so the blank ending ".r " is a pixel and must stay.
const char *const Sample[] = {
    "3 2 3 1", ". c #FFFFFF", "r c #C01020", "  c None", ".r ", "r..",
};

TEST(Xpm, DecodesEachPixelToItsColour) {
    const RgbaImage image = DecodeXpm(Sample);
    ASSERT_EQ(image.Width, 3);
    ASSERT_EQ(image.Height, 2);
    EXPECT_EQ(image.Pixels, (std::vector<std::uint32_t>{0xFFFFFFFFu, 0xFFC01020u, 0u, 0xFFC01020u,
                                                        0xFFFFFFFFu, 0xFFFFFFFFu}));
}

TEST(Xpm, TheBottomLeftColourBecomesTransparentEverywhere) {
    const RgbaImage image = TransparentAtBottomLeft(DecodeXpm(Sample));
    // The last row starts with r, so red is cleared at indexes 1 and 3; index 2 was already
    // transparent.
    EXPECT_EQ(image.Pixels,
              (std::vector<std::uint32_t>{0xFFFFFFFFu, 0u, 0u, 0u, 0xFFFFFFFFu, 0xFFFFFFFFu}));
}

TEST(Xpm, EnlargingMakesEachPixelASquareOfItsOwnColour) {
    const RgbaImage image = Enlarged(DecodeXpm(Sample), 2);
    ASSERT_EQ(image.Width, 6);
    ASSERT_EQ(image.Height, 4);
    const std::uint32_t W = 0xFFFFFFFFu, R = 0xFFC01020u;
    EXPECT_EQ(image.Pixels, (std::vector<std::uint32_t>{W, W, R, R, 0, 0, //
                                                        W, W, R, R, 0, 0, //
                                                        R, R, W, W, W, W, //
                                                        R, R, W, W, W, W}));
}

TEST(Xpm, DecodesTheArt) {
    const std::pair<art::Xpm, int> images[] = {
        {art::figure, 25},    {art::item1, 25},      {art::item2, 25},      {art::item3, 25},
        {art::item4, 25},     {art::item5, 25},      {art::arrow_up, 33},   {art::arrow_left, 33},
        {art::icon_game, 32}, {art::icon_rules, 32}, {art::app_icon_48, 48}};
    for (const auto &[xpm, size] : images) {
        const RgbaImage image = DecodeXpm(xpm);
        EXPECT_EQ(image.Width, size);
        EXPECT_EQ(image.Height, size);
        EXPECT_EQ(image.Pixels.size(), std::size_t(size * size));
    }
    // The glyph's white is its transparent colour; its arrow stays black.
    const RgbaImage glyph = TransparentAtBottomLeft(DecodeXpm(art::arrow_up));
    EXPECT_EQ(glyph.At(0, 0), 0u);
    // The centre of the 33 by 33 glyph.
    EXPECT_EQ(glyph.At(16, 16), 0xFF000000u);
}

} // namespace
