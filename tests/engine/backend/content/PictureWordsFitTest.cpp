// Words drawn inside pictures (comic captions, speech bubbles, labels on plates) stay inside the
// box drawn around them: each <text> line of every SVG source is measured with the font the
// picture names, at its size, against the smallest outlined rectangle (or circle's square)
// that holds its anchor.

#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlText.h"

namespace fs = std::filesystem;

namespace {

const fs::path kArt = fs::path(CELLBREAK_TEST_DIR).parent_path() / "content" / "art";
// Room left between a line and the outline of its box, in picture pixels.
constexpr float kInset = 8;

struct Box {
    float x, y, w, h;
};

TEST(PictureWords, EveryLineStaysInsideTheBoxAroundIt) {
    int lines = 0;
    for (const auto& e : fs::recursive_directory_iterator(kArt)) {
        if (e.path().extension() != ".svg") continue;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(e.path().c_str())) << e.path();
        std::vector<Box> boxes;  // outlined rectangles and circles: captions, plates, badges
        for (auto r : doc.select_nodes("//*[local-name()='rect'][@stroke]")) {
            auto n = r.node();
            if (std::string(n.attribute("fill").value()) == "none") continue;
            boxes.push_back({n.attribute("x").as_float(), n.attribute("y").as_float(),
                             n.attribute("width").as_float(), n.attribute("height").as_float()});
        }
        for (auto c : doc.select_nodes("//*[local-name()='circle'][@stroke]")) {  // badges
            auto n = c.node();
            float r = n.attribute("r").as_float();
            boxes.push_back(
                {n.attribute("cx").as_float() - r, n.attribute("cy").as_float() - r, 2 * r, 2 * r});
        }
        for (auto t : doc.select_nodes("//*[local-name()='text']")) {
            auto n = t.node();
            std::string words = n.child_value();
            if (words.empty()) continue;
            float x = n.attribute("x").as_float(), y = n.attribute("y").as_float();
            float size = n.attribute("font-size").as_float(16);
            const Box* around = nullptr;
            for (const Box& b : boxes)
                if (x >= b.x && x <= b.x + b.w && y >= b.y && y <= b.y + b.h &&
                    (!around || b.w * b.h < around->w * around->h))
                    around = &b;
            if (!around) continue;  // words on the open picture
            ++lines;
            bool bold = std::string(n.attribute("font-weight").value()) == "bold";
            int width = engine::sdl::SdlText::Fit(words, static_cast<int>(size), bold, 0, 0).width;
            std::string anchor = n.attribute("text-anchor").as_string("start");
            float left = anchor == "middle" ? x - width / 2.0f : anchor == "end" ? x - width : x;
            EXPECT_GE(left, around->x + kInset)
                << e.path().filename() << ": \"" << words << "\" starts outside its box";
            EXPECT_LE(left + width, around->x + around->w - kInset)
                << e.path().filename() << ": \"" << words << "\" (" << width
                << " px) runs out of its box at x " << around->x << " width " << around->w;
        }
    }
    EXPECT_GT(lines, 0);
}

// A picture shown in every language holds no words: only a picture named for its language
// ("..._Eng", "..._Rus", "..._Kor") may carry letters; the others carry digits and signs at most.
TEST(PictureWords, PicturesSharedByAllLanguagesCarryNoWords) {
    auto isLetter = [](char32_t c) {
        return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
               (c >= 0x0400 && c <= 0x04FF) || (c >= 0x1100 && c <= 0x11FF) ||
               (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF);
    };
    for (const auto& e : fs::recursive_directory_iterator(kArt)) {
        std::string stem = e.path().stem().string();
        if (e.path().extension() != ".svg" || stem.ends_with("_Eng") || stem.ends_with("_Rus") ||
            stem.ends_with("_Kor"))
            continue;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(e.path().c_str())) << e.path();
        for (auto t : doc.select_nodes("//*[local-name()='text']")) {
            std::string words = t.node().child_value();
            bool letters = false;
            for (char32_t c : engine::sdl::SdlText::DecodeUtf8(words)) letters |= isLetter(c);
            EXPECT_FALSE(letters) << fs::relative(e.path(), kArt) << " shows \"" << words
                                  << "\" in every language";
        }
    }
}

}  // namespace
