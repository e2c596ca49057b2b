// The eleven views of episode 1 as content: each loads without a load error, and every arrow of
// the navigation graph and every use target of the inventory is in its view under its name.

#include <set>

#include "game/episodes/EP1InventoryController.h"
#include "game/episodes/EP1MoveControll.h"
#include "tests/game/episodes/EpisodeFixture.h"

namespace {

using cellbreak::episodes::EP1MoveControll;
using episode_testing::EpisodeFixture;

class EpisodesViews : public EpisodeFixture {};

TEST_F(EpisodesViews, EveryViewLoadsWithoutErrors) {
    const auto& graph = EP1MoveControll::EpisodeGraph();
    for (const auto& [number, scene] : graph.scenes) {
        SCOPED_TRACE(scene);
        log().Clear();
        Load(scene);
        Frames(2);
        for (const auto& line : log().Lines())
            if (line.level == engine::LogLevel::Error &&
                line.text.find(".json") != std::string::npos)
                ADD_FAILURE() << line.text;
        EXPECT_NE(engine::GameObject::Find("Inventory"), nullptr);
        EXPECT_NE(Obj("DarkEffect"), nullptr);
        EXPECT_NE(Obj("Hands"), nullptr);
        EXPECT_EQ(engine::PlayerPrefs::GetString("SavedScene"), scene);  // the place to continue in
    }
}

TEST_F(EpisodesViews, EveryArrowAndUseTargetIsInItsView) {
    std::set<std::pair<std::string, std::string>> wanted;
    for (const auto& arrow : EP1MoveControll::EpisodeGraph().arrows)
        wanted.insert({arrow.view, arrow.object});
    wanted.insert({"GratingLock", "LockItem"});
    wanted.insert({"EscapeRoom", "StepladderItem"});
    for (const char* screw : {"Skrew1Item", "Skrew2Item", "Skrew3Item", "Skrew4Item"})
        wanted.insert({"EscapeRoomVentilation", screw});
    wanted.insert({"HallwaySecureLock", "NextScene"});
    wanted.insert({"GratingLock", "HintButton1"});
    wanted.insert({"HallwaySecureLock", "HintButton2"});
    for (int d = 0; d <= 9; ++d) wanted.insert({"HallwaySecureLock", "Input" + std::to_string(d)});
    std::string loaded;
    for (const auto& [view, object] : wanted) {
        if (view != loaded) {
            Load(view);
            loaded = view;
        }
        EXPECT_NE(Obj(object.c_str()), nullptr) << object << " in " << view;
    }
}

}  // namespace
