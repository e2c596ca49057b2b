/*
 * Runs the panel as two cooperating parts: a routine that downloads and a per-frame Update that
 * moves things. OnEnable clears the old content, records the rest offsets of the sliding area and
 * starts Download, which fetches the list and then hands one game at a time to AddElement.
 * AddElement pushes the area away from rest, and Update brings it back by a limited step per
 * frame, with the drag offset _scroll added to the target. OnDisable aborts the transfer held in
 * _request and restores the rest offsets, which the next OnEnable measures again.
 */
#include "crosspromo/CrossHeadController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/resources/Resources.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

// Static, so the elements read it without going through head. It stays English until the first
// Update of a panel.
AvailableLangs CrossHeadController::choosedLanguage = AvailableLangs::en;

static const engine::Register<CrossHeadController> kCrossHeadController("CrossHeadController", [](auto& t) {
    t.Field("currentAppBundle", &CrossHeadController::currentAppBundle);
    t.Field("url", &CrossHeadController::url);
    t.Field("crossElement", &CrossHeadController::crossElement);
    t.Field("contentList", &CrossHeadController::contentList);
    t.Field("rope", &CrossHeadController::rope);
    t.Field("scrollRect", &CrossHeadController::scrollRect);
    t.Field("animationSpeed", &CrossHeadController::animationSpeed);
    t.Field("verticalInverse", &CrossHeadController::verticalInverse);
    t.Field("spacing", &CrossHeadController::spacing);
    t.Method("Open", &CrossHeadController::Open);
    t.Method("Close", &CrossHeadController::Close);
});

namespace {

// Seconds a list or icon download may take before it is given up.
constexpr double kRequestTimeout = 15.0;

// Landing exactly on the target when it is within maxDelta prevents overshoot: from 10 towards 0
// with maxDelta 2.5 the result is 7.5, and from 2 it is 0.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// The downloaded text in one log line of a readable length: line breaks written as \n.
std::string OneLine(std::string_view text) {
    constexpr size_t kMax = 2000;
    std::string out;
    // The cap counts input bytes, so each escaped line break makes the output one character
    // longer. Bytes are compared as unsigned, because UTF-8 bytes would count as control
    // characters where char is signed.
    for (char c : text.substr(0, kMax)) {
        if (c == '\n') out += "\\n";
        else if (static_cast<unsigned char>(c) < 0x20 && c != '\t') continue;
        else out += c;
    }
    if (text.size() > kMax) out += "...";
    return out;
}

}  // namespace

void CrossHeadController::Open() { gameObject().SetActive(true); }

void CrossHeadController::Close() { gameObject().SetActive(false); }

// The parts are joined without escaping; ParseCrossLinks has already limited the bundle to
// letters, digits, dots and underscores, and the Apple identifier to digits.
std::string CrossHeadController::StoreLinkOf(const std::string& bundle, const std::string& appleId) {
#if defined(__APPLE__) && defined(CELLBREAK_IOS)
    return engine::Settings::GetString("appleStoreAppUrl") + appleId;
#elif defined(__ANDROID__)
    (void)appleId;
    return "market://details?id=" + bundle;
#else
    (void)appleId;
    return engine::Settings::GetString("googlePlayDetailsUrl") + bundle;
#endif
}

// Children already destroyed or switched off are left out, and without a contentList the result is
// empty. The order is sibling order, which ArrangeList turns into top to bottom.
std::vector<CrossElementController*> CrossHeadController::Elements() const {
    std::vector<CrossElementController*> out;
    if (engine::RectTransform* list = contentList.Get())
        for (engine::Transform* child : list->transform().children())
            if (!child->gameObject().IsDestroyed() && child->gameObject().activeSelf())
                if (auto* e = child->gameObject().GetComponent<CrossElementController>()) out.push_back(e);
    return out;
}

void CrossHeadController::OnEnable() {
    engine::PlayerPrefs::SetInt("LanguageHasBeenChanged", 0);
    Clear();
    // Only one end of the rope is placed here, 500 units out; Update moves the opposite end with
    // the list.
    if (engine::RectTransform* r = rope.Get()) {
        if (verticalInverse) r->SetOffsetMin({0, -500});
        else r->SetOffsetMax({0, 500});
    }
    // This has to happen before Download adds an element, since AddElement shifts these same
    // offsets and Update uses the recorded values as its target.
    if (engine::RectTransform* area = scrollRect.Get()) {
        startMaxOffsetY = area->offsetMax().y;
        startMinOffsetY = area->offsetMin().y;
    }
    StartCoroutine(Download());
}

void CrossHeadController::OnDisable() {
    // Closing the panel stops its routine; the transfer in flight is not needed any more.
    if (_request && !_request->isDone()) _request->Abort();
    _request.reset();
    _dragging = false;
    _scroll = 0;
    // Back to rest, so a reopened panel measures the same rest position.
    if (engine::RectTransform* area = scrollRect.Get()) {
        area->SetOffsetMax({area->offsetMax().x, startMaxOffsetY});
        area->SetOffsetMin({area->offsetMin().x, startMinOffsetY});
    }
}

void CrossHeadController::Clear() {
    for (auto* list : {&appName_ru, &appName_en, &appName_de, &appName_es, &appName_pt, &appName_fr, &appName_cn,
                       &iconName, &appBundle, &appid})
        list->clear();
    textFromWWW.clear();
    deserializeFinished = false;
    activeElement = nullptr;
    for (CrossElementController* e : Elements()) engine::GameObject::Destroy(&e->gameObject());
    // Axis 1 is the height. At 0 the list has no overflow, so Update holds _scroll at 0 until
    // elements arrive.
    if (engine::RectTransform* list = contentList.Get()) list->SetSizeWithCurrentAnchors(1, 0);
}

// Returns after a failure as well as a success, so the caller must check the result. The request
// is held by value: it stays alive in this routine even when OnDisable resets _request, the member
// through which the transfer can be aborted.
engine::Routine CrossHeadController::Await(std::shared_ptr<engine::WebRequest> request, size_t limit) {
    _request = request;
    request->SetTimeout(kRequestTimeout);
    request->SetMaxBytes(limit);  // a larger answer ends the transfer as a failure
    request->Send();
    while (!request->isDone()) co_await engine::NextFrame();
}

engine::Routine CrossHeadController::Download() {
    std::string listUrl = url.empty() ? engine::Settings::GetString("crossLinksListUrl") : url;
    auto request = engine::WebRequest::Get(listUrl);
    co_await Await(request, kMaxListBytes);
    if (request->result() != engine::WebRequest::Result::Success) {
        engine::Log::Error("Ooops, something went wrong...");
        engine::Log::Error(request->error());
        co_return;
    }
    // RemoveComments keeps the line breaks, so the line numbers in the parser's messages match the
    // downloaded file.
    textFromWWW = RemoveComments(request->text());
    engine::Log::Info("resultText = " + OneLine(textFromWWW));
    std::vector<CrossLinksGame> games = ParseCrossLinks(textFromWWW);
    // These vectors run in parallel: one index describes the same game in all of them. This
    // application's own game is included here and left out only in the icon loop. The names follow
    // the order of AvailableLangs, from en = 0 to cn = 6.
    for (const CrossLinksGame& g : games) {
        appName_en.push_back(g.names[0]);
        appName_ru.push_back(g.names[1]);
        appName_de.push_back(g.names[2]);
        appName_es.push_back(g.names[3]);
        appName_pt.push_back(g.names[4]);
        appName_fr.push_back(g.names[5]);
        appName_cn.push_back(g.names[6]);
        iconName.push_back(g.iconName);
        appBundle.push_back(g.appBundle);
        appid.push_back(g.appid);
    }
    textFromWWW.clear();
    deserializeFinished = true;

    std::string bundle = currentAppBundle.empty() ? engine::Application::identifier() : currentAppBundle;
    std::string iconFolder = engine::Settings::GetString("crossLinksIconUrl");
    for (const CrossLinksGame& g : games) {
        // Skipped before the request, so no icon is downloaded for a game that will not be listed.
        if (g.appBundle == bundle) continue;
        auto icon = engine::WebRequest::Get(iconFolder + g.iconName);
        co_await Await(icon, kMaxIconBytes);
        if (icon->result() != engine::WebRequest::Result::Success) {
            engine::Log::Error("CrossHeadController: icon '" + g.iconName + "' not shown: " + icon->error());
            continue;
        }
        // The picture goes to a file of its own (the renderer keys textures by file).
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path folder = fs::u8path(engine::Application::persistentDataPath()) / "cross" / "icon";
        fs::create_directories(folder, ec);
        // Clear does not reset the counter, so reopening this panel continues with new names:
        // after icon-3.png comes icon-4.png.
        fs::path file = folder / ("icon-" + std::to_string(++_downloads) + ".png");
        {
            // The enclosing braces close the stream and flush its bytes before SpriteFromFile
            // reads the file.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(icon->text().data(), static_cast<std::streamsize>(icon->text().size()));
            // A folder that could not be created also ends here: its error code is not examined,
            // but the file then fails to open and the stream reports it.
            if (!out) {
                engine::Log::Error("CrossHeadController: icon '" + g.iconName + "' not shown: cannot write " +
                                   file.string());
                continue;
            }
        }
        auto sprite = engine::Resources::SpriteFromFile(file.string());
        // A side of 1024 pixels is accepted and 1025 is refused; the rejected file is deleted
        // below.
        if (!sprite->valid || sprite->width > kMaxIconSide || sprite->height > kMaxIconSide) {
            engine::Log::Error("CrossHeadController: icon '" + g.iconName + "' not shown: " +
                               (sprite->valid ? "larger than " + std::to_string(kMaxIconSide) + " pixels"
                                              : std::string("not a PNG picture")));
            fs::remove(file, ec);
            continue;
        }
        AddElement(g, file.string());
    }
    _request.reset();
}

void CrossHeadController::AddElement(const CrossLinksGame& game, const std::string& iconFile) {
    engine::RectTransform* list = contentList.Get();
    auto* loader = dynamic_cast<engine::SceneLoader*>(engine::Engine::Get().sceneProvider());
    // Without a list, or when the scene provider is not a SceneLoader, the game is dropped with no
    // log line.
    if (!list || !loader) return;
    engine::GameObject* obj = loader->InstantiatePrefab(crossElement, &list->transform());
    if (!obj) return;  // the loader said why
    auto* element = obj->GetComponent<CrossElementController>();
    if (!element) {
        engine::Log::Error("CrossHeadController: prefab '" + crossElement + "' has no CrossElementController");
        engine::GameObject::Destroy(obj);
        return;
    }
    // The newest element takes the top place, so games arriving as A, B, C read C, B, A from top
    // to bottom.
    if (!verticalInverse) obj->transform().SetAsFirstSibling();
    if (engine::Transform* icon = obj->transform().Find("Icon"))
        if (auto* image = icon->gameObject().GetComponent<engine::Image>())
            image->sprite = engine::Resources::SpriteFromFile(iconFile);
    // IconPress needs this link to find and close another open info panel.
    element->head = this;
    element->url = StoreLinkOf(game.appBundle, game.appid);
    element->en_name = game.names[0];
    element->ru_name = game.names[1];
    element->de_name = game.names[2];
    element->es_name = game.names[3];
    element->pt_name = game.names[4];
    element->fr_name = game.names[5];
    element->cn_name = game.names[6];
    ArrangeList();
    if (engine::RectTransform* area = scrollRect.Get()) {
        auto* rt = obj->GetComponent<engine::RectTransform>();
        // An element 100 high with spacing 20 gives a step of 120, which the default speed of 150
        // units per second takes back in 0.8 seconds. Both offsets move by the same step, so the
        // area keeps its height, and elements arriving quickly add up their shifts.
        float step = (rt ? rt->sizeDelta.y : 0) + spacing;
        if (verticalInverse) step = -step;
        area->SetOffsetMax({area->offsetMax().x, area->offsetMax().y + step});
        area->SetOffsetMin({area->offsetMin().x, area->offsetMin().y + step});
    }
    // Activated last, so a prefab stored inactive first appears with its texts, link and position
    // already set.
    obj->SetActive(true);
}

// Places the elements from the list's top edge down, in sibling order, and sizes the list.
void CrossHeadController::ArrangeList() {
    engine::RectTransform* list = contentList.Get();
    if (!list) return;
    float y = 0;
    for (engine::Transform* child : list->transform().children()) {
        engine::GameObject& obj = child->gameObject();
        // Elements() would not do here, because it leaves out inactive objects and the element
        // being added may still be inactive.
        if (obj.IsDestroyed() || !obj.GetComponent<CrossElementController>()) continue;
        auto* rt = obj.GetComponent<engine::RectTransform>();
        if (!rt) continue;
        // Anchors and pivot at the top centre make anchoredPosition count down from the list's top
        // edge.
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->pivot = {0.5f, 1};
        rt->anchoredPosition = {0, -y};
        y += rt->sizeDelta.y + spacing;
    }
    // The height includes the gap after the last element: three elements of 100 with spacing 20
    // sit at 0, -120 and -240 in a list 360 high.
    list->SetSizeWithCurrentAnchors(1, y);
}

void CrossHeadController::Update() {
    // Done before the early return, so the language is kept current even without a scrollRect.
    choosedLanguage = LangOfSystem(engine::Application::systemLanguage());
    engine::RectTransform* area = scrollRect.Get();
    engine::RectTransform* list = contentList.Get();
    if (!area) return;

    // Dragging over the area scrolls a list taller than the area, within its overflow.
    engine::Vec3 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        engine::Rect r = area->ScreenRect();
        // A drag can begin only with a press inside the area; moving in from outside with the
        // button held does not start one.
        _dragging = pointer.x >= r.x && pointer.x <= r.x + r.width && pointer.y >= r.y && pointer.y <= r.y + r.height;
        _dragLastY = pointer.y;
    } else if (!engine::Input::GetMouseButton(0)) {
        _dragging = false;
    }
    if (list) {
        // A list of 500 in an area of 360 can scroll by 140; a shorter list gives 0, which pins it
        // at rest.
        float overflow = std::max(0.0f, list->rect().height - area->rect().height);
        if (_dragging) {
            engine::Rect screen = area->ScreenRect();
            // Converts pointer pixels to canvas units: at 2 pixels per unit, a move of 30 pixels
            // scrolls by 15.
            float perUnit = area->rect().height > 0 ? screen.height / area->rect().height : 1;
            _scroll += (pointer.y - _dragLastY) / (perUnit > 0 ? perUnit : 1);
            _dragLastY = pointer.y;
        }
        // The sign follows the layout: an overflow of 140 allows -140 to 0 normally, and 0 to 140
        // with verticalInverse.
        _scroll = verticalInverse ? std::clamp(_scroll, 0.0f, overflow) : std::clamp(_scroll, -overflow, 0.0f);
    }

    // At 60 frames per second the default speed gives 2.5 units per frame. The same limit applies
    // while dragging, so the area can trail a fast pointer.
    float step = animationSpeed * engine::Time::deltaTime();
    engine::Vec2 max = area->offsetMax(), min = area->offsetMin();
    area->SetOffsetMax({max.x, MoveTowards(max.y, startMaxOffsetY + _scroll, step)});
    area->SetOffsetMin({min.x, MoveTowards(min.y, startMinOffsetY + _scroll, step)});

    // The rope spans the area; its free end stays on the list's far edge.
    if (engine::RectTransform* r = rope.Get(); r && list) {
        if (verticalInverse) r->SetOffsetMax({r->offsetMax().x, list->offsetMax().y - 40});
        else r->SetOffsetMin({r->offsetMin().x, list->offsetMin().y + 40});
    }
}

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
