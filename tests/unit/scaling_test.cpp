#include "platform/scaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

struct Listed {
    int dpi;
    double ratio;
    // The game window's designed client, 552 × 440, and the designed font's 11 px.
    int clientWidth, clientHeight, font, wholeFactor;
};

// Every listed scale, by its dots per inch and by its device pixel ratio.
const Listed Scales[] = {{96, 1.0, 552, 440, 11, 1},
                         {120, 1.25, 690, 550, 14, 1},
                         {144, 1.5, 828, 660, 17, 1},
                         {192, 2.0, 1104, 880, 22, 2}};

} // namespace

TEST(DisplayScale, EachListedScaleEnlargesTheWindowsAndFontsByItsFactor) {
    for (const Listed &listed : Scales) {
        SCOPED_TRACE(listed.dpi);
        const DisplayScale scale = DisplayScale::FromDpi(listed.dpi);
        EXPECT_EQ(DisplayScale::FromDevicePixelRatio(listed.ratio), scale);
        EXPECT_EQ(scale.Scaled(TRect{0, 0, 552, 440}),
                  (TRect{0, 0, listed.clientWidth, listed.clientHeight}));
        EXPECT_EQ(scale.FontPixels(-11), listed.font);
        EXPECT_EQ(scale.WholeFactor(), listed.wholeFactor);
        EXPECT_EQ(scale.IsWhole(), listed.ratio == listed.wholeFactor);
    }
}

// The board's cells, 25 px each from 0 to 375, tile it at every scale: each begins where the one
// before ends, the last ends at the board's edge, and no cell is more than a pixel off its share.
TEST(DisplayScale, TheBoardsCellsTileTheScaledBoardWithoutGapsOrOverlaps) {
    for (const Listed &listed : Scales) {
        SCOPED_TRACE(listed.dpi);
        const DisplayScale scale = DisplayScale::FromDpi(listed.dpi);
        int edge = 0;
        for (int cell = 0; cell < 15; ++cell) {
            const TRect shown = scale.Scaled(TRect{cell * 25, 0, 25, 25});
            EXPECT_EQ(shown.Left, edge);
            EXPECT_NEAR(shown.Width, 25 * listed.ratio, 1.0);
            edge = shown.Left + shown.Width;
        }
        EXPECT_EQ(edge, scale.Scaled(375));
        EXPECT_NEAR(edge, 375 * listed.ratio, 0.5);
    }
}

// A window keeps its share of the screen: the game window, designed at 291, 244 on a 1280 × 1024
// screen, lies within half a pixel of the same place on the same screen enlarged.
TEST(DisplayScale, AWindowKeepsItsShareOfTheScreen) {
    const TRect game{291, 244, 560, 467};
    for (const Listed &listed : Scales) {
        SCOPED_TRACE(listed.dpi);
        const DisplayScale scale = DisplayScale::FromDpi(listed.dpi);
        const TRect shown = scale.Scaled(game);
        EXPECT_EQ(scale.Scaled(1280), 1280 * listed.ratio);
        EXPECT_LE(std::abs(shown.Left - game.Left * listed.ratio), 0.5);
        EXPECT_LE(std::abs(shown.Top - game.Top * listed.ratio), 0.5);
        EXPECT_LE(std::abs(shown.Left + shown.Width - (game.Left + game.Width) * listed.ratio),
                  0.5);
        EXPECT_LE(std::abs(shown.Top + shown.Height - (game.Top + game.Height) * listed.ratio),
                  0.5);
    }
}

TEST(DisplayScale, AtAWholeScaleEveryCoordinateIsAnExactMultiple) {
    const DisplayScale twice = DisplayScale::FromDpi(192);
    for (int designed : {-7, 0, 1, 13, 291, 1280})
        EXPECT_EQ(twice.Scaled(designed), 2 * designed);
    EXPECT_EQ(twice.Scaled(TPoint{-3, 5}), (TPoint{-6, 10}));
}

TEST(DisplayScale, HalvesRoundUpwardsAlsoBelowZero) {
    const DisplayScale half = DisplayScale::FromDpi(144);
    EXPECT_EQ(half.Scaled(1), 2);
    EXPECT_EQ(half.Scaled(3), 5);
    EXPECT_EQ(half.Scaled(-1), -1);
    EXPECT_EQ(half.Scaled(-3), -4);
}

TEST(DisplayScale, ADisplayBelowTheDesignedScaleShowsTheDesignedSize) {
    EXPECT_EQ(DisplayScale::FromDpi(0), DisplayScale::FromDpi(96));
    EXPECT_EQ(DisplayScale::FromDevicePixelRatio(0.5).Scaled(25), 25);
}

namespace {

// A 3 × 2 image of six different colours.
RgbaImage SixColours() {
    return {3, 2, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0xFF000006}};
}

} // namespace

TEST(Resampled, AtAWholeFactorEachPixelIsAnExactSquare) {
    const RgbaImage image = SixColours();
    const RgbaImage twice = Resampled(image, 6, 4);
    EXPECT_EQ(twice.Pixels, Enlarged(image, 2).Pixels);
}

// At one and a half each pixel is one or two display pixels wide and high, in its order, and no
// colour is made that the image does not have.
TEST(Resampled, AtAFractionalScaleEachPixelKeepsItsColourAndItsOrder) {
    const RgbaImage image = SixColours();
    const RgbaImage shown = Resampled(image, 5, 3);
    const auto indexAt = [&shown](int x, int y) { return int(shown.At(x, y) & 0xFF) - 1; };
    std::map<int, int> area;
    for (int y = 0; y < shown.Height; ++y) {
        for (int x = 0; x < shown.Width; ++x) {
            const int index = indexAt(x, y);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, 6);
            ++area[index];
            if (x > 0) {
                EXPECT_GE(index % 3, indexAt(x - 1, y) % 3);
            }
            if (y > 0) {
                EXPECT_GE(index / 3, indexAt(x, y - 1) / 3);
            }
        }
    }
    ASSERT_EQ(area.size(), 6u);
    for (const auto &[index, pixels] : area)
        EXPECT_LE(pixels, 4) << index;
}

// A white image of 10 × 10 crossed by one black column and one black row, shown at 4 × 4: each
// line still crosses the whole picture, greyer, where nearest-neighbour keeps only some lines.
TEST(Averaged, LinesOneImagePixelWideStay) {
    RgbaImage image{10, 10, std::vector<std::uint32_t>(100, 0xFFFFFFFF)};
    for (int i = 0; i < 10; ++i) {
        image.Pixels[i * 10 + 3] = 0xFF000000;
        image.Pixels[6 * 10 + i] = 0xFF000000;
    }
    const RgbaImage shown = Averaged(image, 4, 4);
    const auto grey = [&shown](int x, int y) { return (shown.At(x, y) & 0xFF) < 0xFF; };
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(grey(3 * 4 / 10, i)) << "the column at " << i;
        EXPECT_TRUE(grey(i, 6 * 4 / 10)) << "the row at " << i;
    }
    EXPECT_EQ(shown.At(0, 0), 0xFFFFFFFFu);
    const RgbaImage nearest = Resampled(image, 4, 4);
    EXPECT_EQ(std::count(nearest.Pixels.begin(), nearest.Pixels.end(), 0xFF000000u), 0);
}

// Transparent pixels lend no colour to their neighbours, only their transparency.
TEST(Averaged, TransparentPixelsTintNothing) {
    const RgbaImage image{2, 1, {0xFF102030, 0x00FFFFFF}};
    EXPECT_EQ(Averaged(image, 1, 1).Pixels, std::vector<std::uint32_t>{0x80102030});
}
