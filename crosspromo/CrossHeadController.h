#pragma once
// CrossHeadController: the panel of the maker's other games.
//
// When the panel opens it empties its lists, downloads the list file (url; a setting when the
// scene leaves it empty), parses it (CrossLinksList.h) and then downloads the games' icons one
// by one from the icon folder (a setting); each icon that arrives becomes one element, a copy of
// the crossElement prefab in contentList, and the sliding area (scrollRect) is shifted by one
// element so that the new element slides into view as the area returns to rest at
// animationSpeed canvas units per second. The game whose bundle is currentAppBundle (the
// application identifier when the scene leaves it empty) is not listed. Dragging over the list
// scrolls it when it is taller than the area. The rope follows the list's far edge.
//
// Everything downloaded is untrusted and nothing waits: requests are polled once per frame with
// a time limit, a list or icon larger than its limit is aborted, a failed or non-PNG icon skips
// its game with one log line, and the panel shows what it could read. Reopening the panel starts
// over; closing it stops the downloads.

#include <memory>
#include <string>
#include <vector>

#include "crosspromo/AvailableLangs.h"
#include "crosspromo/CrossElementController.h"
#include "crosspromo/CrossLinksList.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
class WebRequest;
}  // namespace engine

namespace VantaSubmodules::VantaCommon::CrossPromo {

class CrossHeadController : public engine::Component {
public:
    // Largest list file and icon accepted, in bytes; larger downloads are aborted.
    static constexpr size_t kMaxListBytes = 256 * 1024;
    static constexpr size_t kMaxIconBytes = 1024 * 1024;
    // Largest icon side in pixels that is shown (the decoder would allocate width x height).
    static constexpr int kMaxIconSide = 1024;

    std::string currentAppBundle;  // this application's bundle; "" reads the application identifier
    std::string url;               // the list file; "" reads the setting "crossLinksListUrl"
    engine::Ref<CrossElementController> activeElement;
    std::string crossElement = "CrossElement";  // prefab of one element
    engine::Ref<engine::RectTransform> contentList;
    engine::Ref<engine::RectTransform> rope;
    engine::Ref<engine::RectTransform> scrollRect;
    float animationSpeed = 150;
    bool verticalInverse = false;
    float spacing = 20;  // canvas units between elements

    std::vector<std::string> appName_ru, appName_en, appName_de, appName_es, appName_pt, appName_fr, appName_cn,
        iconName, appBundle, appid;
    std::string textFromWWW;
    bool deserializeFinished = false;
    float startMaxOffsetY = 0, startMinOffsetY = 0;
    static AvailableLangs choosedLanguage;

    // Shows the panel (it starts over) / hides it (bound to the menu's buttons).
    void Open();
    void Close();
    // The elements added so far, top of the list first.
    std::vector<CrossElementController*> Elements() const;
    // The store page of a game on this platform.
    static std::string StoreLinkOf(const std::string& bundle, const std::string& appleId);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine Download();
    // Sends request with the panel's time and size limits and waits for it while the frames go on.
    engine::Routine Await(std::shared_ptr<engine::WebRequest> request, size_t limit);
    void Clear();
    void AddElement(const CrossLinksGame& game, const std::string& iconFile);
    void ArrangeList();

    std::shared_ptr<engine::WebRequest> _request;  // the transfer in flight, if any
    int _downloads = 0;                            // names icon files uniquely
    bool _dragging = false;
    float _dragLastY = 0;
    float _scroll = 0;  // drag offset of the rest position, canvas units
};

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
