// Every text of every view fits its box in every language and on every screen shape: the
// sentence each Text shows in English, Russian and Korean (its string-table entry, the entries
// code puts on it, or its own words) is laid out as the window draws it, at the size the canvas
// gives it, and must fit without breaking a word.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/headless/Runtime.h"
#include "engine/backend/sdl/SdlText.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shell/Remarks.h"
#include "localization/LocalizeString.h"
#include "localization/SmartLocalizeString.h"
#include "localization/StringTable.h"
#include "tests/support/TestContent.h"

namespace {

using cellbreak::localization::StringTable;

// Measures the texts of the content folder's scenes with the SDL text layout, in a headless
// runtime at three screen sizes. Each scene that loads runs one frame; then objects with a Text, a
// RectTransform and a root canvas are taken. For each, the test works out the box and font size in
// pixels, gathers the sentences it may show in a language, and passes them to SdlText::Fit.
// Sentences come from the object's localizing component or its own words, plus two maps of keys
// that code sets. A text given new keys by code needs an entry in those maps to be covered.
struct Language {
    const char* name;
    const char* table;  // the game's own table
    const char* codes;  // the code-addressed table
};
// The position here is also the index into the test's tables and codes arrays, whose size and
// loops are fixed at 3; a further language has to be added there too.
constexpr Language kLanguages[] = {
    {"English", "Localization/Eng_strings", "Localization/Codes/en_strings"},
    {"Russian", "Localization/Rus_strings", "Localization/Codes/ru_strings"},
    {"Korean", "Localization/Kor_strings", "Localization/Codes/ko_strings"},
};

// Keys that code, not the scene, puts on a text, by the text object's path below its root.
std::map<std::string, std::vector<std::string>> CodeKeys() {
    // Taken from the remark table itself, so a new remark is measured without a change here.
    std::vector<std::string> remarks;
    for (const auto& r : cellbreak::shell::Remarks::Table()) remarks.emplace_back(r.key);
    return {{"TextImage/RemarkText", remarks}};
}
// Looked up in the code-addressed tables, unlike the remarks, which are in the game's own. The
// path is matched as an ending, so it may lie deeper in a view.
const std::map<std::string, std::vector<std::string>> kCodeCodeKeys = {
    {"DialogWindow/DialogBack/Text", {"HintOffer", "HintRefuse"}},
};

// Canvas units on each side of a plate that its label leaves free.
constexpr float kPlateRim = 16;

// The loop stops at the topmost parent and leaves its name out: Text under DialogBack under
// DialogWindow under a root gives "DialogWindow/DialogBack/Text". An object without a parent gives
// its own name.
std::string PathOf(const engine::GameObject& obj) {
    std::string path = obj.name();
    for (engine::Transform* t = obj.transform().parent(); t && t->parent(); t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

std::vector<std::string> Scenes() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(
             std::filesystem::path(CELLBREAK_CONTENT_DIR) / "scenes"))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    // Directory order is not specified; sorting makes runs and their failures come in the same
    // order.
    std::sort(names.begin(), names.end());
    return names;
}

class LabelsFit : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(LabelsFit, EveryTextOfEveryViewFitsInEachLanguage) {
    auto [w, h] = GetParam();
    // A fresh data folder keeps saved keys from other runs out. Declared before the runtime, it is
    // destroyed after it.
    testing_support::TempDir data;
    engine::RuntimeOptions o = testing_support::Screen(w, h);
    o.contentDir = CELLBREAK_CONTENT_DIR;
    o.dataDir = data.path();
    o.logToStderr = false;
    o.logToFile = false;
    engine::Runtime rt(o);
    StringTable tables[3], codes[3];
    for (int l = 0; l < 3; ++l) {
        // Tables are loaded by resource path, so the runtime with its content folder has to exist
        // first.
        ASSERT_TRUE(tables[l].LoadResource(kLanguages[l].table));
        ASSERT_TRUE(codes[l].LoadResource(kLanguages[l].codes));
    }
    const auto codeKeys = CodeKeys();
    std::set<std::string> checked;  // scene-independent objects (survivors) once
    int texts = 0;
    for (const std::string& scene : Scenes()) {
        if (!rt.LoadScene(scene)) continue;  // fixtures that are meant not to load
        rt.Step();
        for (const auto& obj : engine::Engine::Get().objects()) {
            auto* text = obj->GetComponent<engine::Text>();
            auto* rect = obj->GetComponent<engine::RectTransform>();
            if (!text || !rect || !rect->rootCanvas()) continue;
            std::string path = PathOf(*obj);
            if (!checked.insert(scene + ":" + path).second) continue;
            // Brings the rectangle up to date before it is read in canvas units and in pixels.
            rect->ForceLayout();
            engine::Rect local = rect->rect(), screen = rect->ScreenRect();
            // Skips boxes with no usable area, and keeps the division below from meeting a height
            // of zero.
            if (local.width < 1 || local.height < 1) continue;
            // Pixels per canvas unit: a box 60 units high that covers 40 pixels gives 0.667, so
            // font size 30 becomes 20 px.
            float scale = screen.height / local.height;
            // A button's label stays off the rim of its plate (the bolts and the bevel).
            float plateInside = 1e9f;
            // Without a Button as direct parent the limit stays at 1e9 and the rim check always
            // passes. A plate 300 px wide at scale 0.5 leaves 300 - 2 * 16 * 0.5 = 284 px.
            if (engine::Transform* parent = obj->transform().parent())
                if (parent->gameObject().GetComponent<engine::Button>())
                    if (auto* plate = parent->gameObject().GetComponent<engine::RectTransform>())
                        plateInside = plate->ScreenRect().width - 2 * kPlateRim * scale;
            int pixelSize = static_cast<int>(std::lround(text->fontSize * scale));
            bool bold = text->fontStyle == engine::Text::Bold ||
                        text->fontStyle == engine::Text::BoldAndItalic;
            for (int l = 0; l < 3; ++l) {
                std::vector<std::string> sentences;
                auto* localized = obj->GetComponent<cellbreak::localization::LocalizeString>();
                auto* smart = obj->GetComponent<cellbreak::localization::SmartLocalizeString>();
                // One source is used, in this order: a non-empty LocalizeString key, a
                // SmartLocalizeString, the text's own words. A key absent from the table falls
                // back to the words now on the text.
                if (localized && !localized->key.empty())
                    sentences.push_back(tables[l].Find(localized->key).value_or(text->text));
                else if (smart)
                    sentences.push_back(codes[l].Find(smart->key).value_or(text->text));
                else if (!text->text.empty())
                    sentences.push_back(text->text);
                // Sentences set by code are added to the one above, as the same box has to hold
                // each in turn. A key that is not found gives an empty string, which is passed
                // over below.
                for (auto& [suffix, keys] : codeKeys)
                    if (path.ends_with(suffix))
                        for (auto& k : keys) sentences.push_back(tables[l].Find(k).value_or(""));
                for (auto& [suffix, keys] : kCodeCodeKeys)
                    if (path.ends_with(suffix))
                        for (auto& k : keys) sentences.push_back(codes[l].Find(k).value_or(""));
                for (const std::string& s : sentences) {
                    if (s.empty()) continue;
                    ++texts;
                    auto block = engine::sdl::SdlText::Fit(s, pixelSize, bold,
                                                           static_cast<int>(screen.width),
                                                           static_cast<int>(screen.height));
                    std::string where = scene + ": " + path + " in " + kLanguages[l].name + " at " +
                                        std::to_string(w) + "x" + std::to_string(h) + ": \"" + s +
                                        "\"";
                    // Fit may reduce the font, but to no less than 70 percent, compared in whole
                    // numbers: from 20 px, 14 passes (140 against 140) and 13 fails (130).
                    EXPECT_GE(block.pixelSize * 10, pixelSize * 7)
                        << where << " shrinks from " << pixelSize << " to " << block.pixelSize
                        << " px";
                    // Checked apart from the fit, because a label's box may be as wide as the
                    // plate and so reach over the rim.
                    EXPECT_LE(block.width, plateInside) << where << " runs onto its plate's rim";
                    EXPECT_TRUE(block.fits)
                        << scene << ": " << path << " in " << kLanguages[l].name << " at " << w
                        << "x" << h << ": \"" << s << "\" is " << block.width << " wide in "
                        << static_cast<int>(screen.width) << "x" << static_cast<int>(screen.height)
                        << " at " << block.pixelSize << " px";
                }
            }
        }
    }
    // Fails if no sentence was measured at all, for instance because no scene loaded.
    EXPECT_GT(texts, 0);
}

// Two of the shapes are 16:9 and 4:3, and the third is wider than both, so box proportions and
// scale differ between the runs.
INSTANTIATE_TEST_SUITE_P(Screens, LabelsFit,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1024, 768},
                                           std::pair{2340, 1080}),
                         [](const auto& info) {
                             // Names each run by its size, such as 1280x720; test names allow
                             // letters and digits but not a space or a colon.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
