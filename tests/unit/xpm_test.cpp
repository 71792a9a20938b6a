/*
 * Checks the decoding of XPM text into 32-bit pixels and the two changes made to a decoded image,
 * clearing its bottom-left colour and enlarging it. A tiny sample is compared pixel by pixel, the
 * program's own drawings are decoded for their sizes, and malformed images are matched against the
 * message of the exception. Pixels run row by row from the top, with alpha in the highest byte and
 * 0 for a transparent one.
 */
#include "art/art.h"
#include "platform/xpm.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The header gives width 3, height 2, three colours and one character a pixel, so 1 + 3 + 2 = 6
// rows must follow in all, itself included. The space is a key like the others, here the
// transparent one.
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
    // The bottom-left pixel is the first of the last row, index 3, and is red. The other red
    // pixel, at index 1, has to go with it, while the white ones stay.
    const RgbaImage image = TransparentAtBottomLeft(DecodeXpm(Sample));
    EXPECT_EQ(image.Pixels,
              (std::vector<std::uint32_t>{0xFFFFFFFFu, 0u, 0u, 0u, 0xFFFFFFFFu, 0xFFFFFFFFu}));
}

TEST(Xpm, EnlargingMakesEachPixelASquareOfItsOwnColour) {
    const RgbaImage image = Enlarged(DecodeXpm(Sample), 2);
    ASSERT_EQ(image.Width, 6);
    ASSERT_EQ(image.Height, 4);
    const std::uint32_t W = 0xFFFFFFFFu, R = 0xFFC01020u;
    // Every sample row appears twice and every pixel twice within it; the transparent pixel grows
    // into a transparent square.
    EXPECT_EQ(image.Pixels, (std::vector<std::uint32_t>{W, W, R, R, 0, 0, //
                                                        W, W, R, R, 0, 0, //
                                                        R, R, W, W, W, W, //
                                                        R, R, W, W, W, W}));
}

TEST(Xpm, DecodesTheArt) {
    // The drawings are all square, so one number serves as width and height.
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
    // Counted from 0, 16 is the middle of 33, a point inside the arrow.
    EXPECT_EQ(glyph.At(16, 16), 0xFF000000u);
}

// Each image is malformed one way; the decoder names what is wrong instead of reading past it.
TEST(Xpm, SaysWhatIsWrongWithAMalformedImage) {
    // The text in said needs to be only a part of the message. The header is judged before the
    // rows are counted: the images with three or six numbers in it also lack their pixel rows, yet
    // the header is what gets named. Pixel rows are numbered from 0.
    const struct {
        const char *name;
        std::vector<const char *> rows;
        const char *said;
    } images[] = {
        {"no rows", {}, "a header of other than"},
        {"a header of three numbers",
         {"3 2 3", ". c #FFFFFF", "r c #C01020", "  c None"},
         "a header of other than"},
        {"a header of words", {"three by two", ".r ", "r.."}, "a header of other than"},
        {"a header with more after it",
         {"3 2 3 1 0 0", ". c #FFFFFF", "r c #C01020", "  c None"},
         "a header of other than"},
        {"two characters a pixel",
         {"3 2 1 2", ".. c #FFFFFF", "......", "......"},
         "a header of other than"},
        {"no width", {"0 2 1 1", ". c #FFFFFF", "", ""}, "a header of other than"},
        {"fewer colours than announced",
         {"3 2 3 1", ". c #FFFFFF", "r c #C01020"},
         "3 rows where the header announces 6"},
        {"fewer pixel rows than announced",
         {"3 2 3 1", ". c #FFFFFF", "r c #C01020", "  c None", ".r "},
         "5 rows where the header announces 6"},
        {"a colour of five digits",
         {"3 2 3 1", ". c #FFFFF", "r c #C01020", "  c None", ".r ", "r.."},
         "a colour it cannot read: \". c #FFFFF\""},
        {"a colour by name",
         {"3 2 3 1", ". c white", "r c #C01020", "  c None", ".r ", "r.."},
         "a colour it cannot read"},
        {"a colour line of one character",
         {"3 2 3 1", ".", "r c #C01020", "  c None", ".r ", "r.."},
         "a colour it cannot read"},
        {"a short row",
         {"3 2 3 1", ". c #FFFFFF", "r c #C01020", "  c None", ".r ", "r."},
         "row 1 is 2 pixels wide, not 3"},
        {"a long row",
         {"3 2 3 1", ". c #FFFFFF", "r c #C01020", "  c None", ".r  ", "r.."},
         "row 0 is 4 pixels wide, not 3"},
        {"an unknown key",
         {"3 2 3 1", ". c #FFFFFF", "r c #C01020", "  c None", ".r ", "r.x"},
         "row 1 has the key 'x', which no colour names"},
    };
    for (const auto &image : images) {
        try {
            DecodeXpm(image.rows);
            // Reached only when nothing was thrown. The failure is recorded and the loop goes on
            // to the next image; an exception of another type would end the test here.
            ADD_FAILURE() << image.name << ": decoded";
        } catch (const std::invalid_argument &error) {
            EXPECT_NE(std::string(error.what()).find(image.said), std::string::npos)
                << image.name << ": " << error.what();
        }
    }
}

} // namespace
