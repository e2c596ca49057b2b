// Fitting a text to its box: lines break at spaces only, and a text whose words or lines do not
// fit is drawn smaller, never broken inside a word.

#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlText.h"

using engine::sdl::SdlText;

namespace {

// The lines joined again with the spaces they were broken at.
std::string Joined(const SdlText::Block& block) {
    std::string out;
    for (size_t i = 0; i < block.lines.size(); ++i) {
        // The space goes in front of each line except the first, so a one-line block comes back
        // without a stray space.
        if (i) out += ' ';
        out += SdlText::EncodeUtf8(block.lines[i]);
    }
    return out;
}

// Each row gives a text, a starting size and a box, then says whether Fit may keep that size or
// has to go below it. Two expectations are loose on purpose: Smaller accepts whatever size is
// below the start, and a line count of 0 asks only for more than one line.
TEST(SdlTextFit, BreaksAtSpacesOnlyAndShrinksWhatDoesNotFit) {
    enum Size { Kept, Smaller };
    struct Case {
        const char* what;
        const char* text;
        int size, boxWidth, boxHeight;
        Size expect;
        size_t lines;  // 0: more than one
    } cases[] = {
        {"short label", "Quit", 20, 250, 64, Kept, 1},
        {"long Russian word on a plate", "Конфиденциальность", 20, 230, 64, Smaller, 1},
        {"long Russian word, narrow box", "Видеопрохождение", 30, 200, 60, Smaller, 1},
        {"sentence wraps in a tall box", "one two three four five six", 24, 120, 400, Kept, 0},
        {"too many lines for the box", "one two three four five six seven", 24, 120, 60, Smaller,
         0},
        {"one line lower than its box", "Paused", 44, 560, 20, Kept, 1},
        {"Hangul words", "개인정보 처리방침", 24, 120, 200, Kept, 2},
        {"Hangul word too wide", "개인정보처리방침", 24, 120, 40, Smaller, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SdlText::Block b = SdlText::Fit(c.text, c.size, true, c.boxWidth, c.boxHeight);
        // A lineSkip of 0 is taken to mean that no font was found. The fatal check ends the whole
        // test there, because the measurements below would mean nothing.
        ASSERT_GT(b.lineSkip, 0) << "no font";
        EXPECT_TRUE(b.fits);
        EXPECT_LE(b.width, c.boxWidth);
        EXPECT_EQ(Joined(b), c.text);  // every break is at a space, no word is cut
        if (c.expect == Kept) EXPECT_EQ(b.pixelSize, c.size);
        if (c.expect == Smaller) EXPECT_LT(b.pixelSize, c.size);
        if (c.lines) EXPECT_EQ(b.lines.size(), c.lines);
        if (!c.lines) EXPECT_GT(b.lines.size(), 1u);
        // Height is checked for several lines only. The "Paused" row keeps size 44 on one line in
        // a box 20 high, so a single line may be taller than its box.
        if (b.lines.size() > 1)
            EXPECT_LE(b.lineSkip * static_cast<int>(b.lines.size()), c.boxHeight);
    }
}

TEST(SdlTextFit, TakesTheLargestSizeThatFits) {
    SdlText::Block b = SdlText::Fit("Конфиденциальность", 30, true, 200, 64);
    ASSERT_TRUE(b.fits);
    SdlText::Block larger = SdlText::Fit("Конфиденциальность", b.pixelSize + 1, true, 0, 0);
    // One pixel size more already passes the 200 wide box, so the size Fit chose was the largest.
    // The second call passes 0 for both box sides, so nothing shrinks the text being measured.
    EXPECT_GT(larger.width, 200);
}

TEST(SdlTextFit, KeepsExplicitBreaksAndTheSizeWithoutABox) {
    SdlText::Block b = SdlText::Fit("first\nsecond line", 24, false, 0, 0);
    ASSERT_EQ(b.lines.size(), 2u);
    EXPECT_EQ(SdlText::EncodeUtf8(b.lines[1]), "second line");
    EXPECT_EQ(b.pixelSize, 24);
}

TEST(SdlTextFit, AWordTooWideEvenAtHalfSizeStaysWholeAndSaysSo) {
    SdlText::Block b = SdlText::Fit("Достопримечательность", 40, true, 60, 40);
    EXPECT_FALSE(b.fits);
    // Shrinking stops at half the requested size, here 40 to 20. Below that the word stays whole
    // and too wide, and fits reports it.
    EXPECT_EQ(b.pixelSize, 20);
    ASSERT_EQ(b.lines.size(), 1u);
    EXPECT_EQ(SdlText::EncodeUtf8(b.lines[0]), "Достопримечательность");
}

}  // namespace
