/*
 * Both items take the same path: Update shows them by their own flags, Accepts tests the tap, and
 * a coroutine finishes the pick after a wait. Each item has two keys, one deciding whether it is
 * drawn and one whether a tap may take it, and the coroutine sets both.
 */
#include "game/rooms/CompositionController.h"

#include "engine/core/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

using engine::PlayerPrefs;
using shell::SavedKeys;

namespace {
// The tap of one storeroom item: active, tapped, not yet tapped in this visit, still lying here.
bool Accepts(const PickUpItem& item, const char* itemKey) {
    // Tapped stands first, so item.item is dereferenced only for an item that was tapped. The test
    // flag covers the wait, when the item key can still read 0 and a second tap would otherwise
    // start another pick.
    return item.Tapped() && item.item->activeSelf() && !item.test &&
           PlayerPrefs::GetInt(itemKey) == 0;
}
}  // namespace

void CompositionController::Start() {
    ThisSource = GetComponent<engine::AudioSource>();
    PickClip = engine::Resources::LoadClip(PickUpItem::kPickClip);
    Stepladder.Find("Stepladder");
    Screwdriver.Find("Screwdriver");
}

void CompositionController::Update() {
    // Visibility is settled before the taps are tested, because Accepts relies on activeSelf to
    // refuse an item that is not showing.
    Stepladder.ShowByKey(PlayerPrefs::GetInt(SavedKeys::StepladderPicked));
    Screwdriver.ShowByKey(PlayerPrefs::GetInt(SavedKeys::ScrewdriverPicked));
    if (Accepts(Stepladder, SavedKeys::Item4Picked)) {
        Stepladder.test = true;
        Stepladder.Begin(*this, ThisSource.Get(), PickClip, "OffAnim1");
    }
    if (Accepts(Screwdriver, SavedKeys::Item3Picked)) {
        Screwdriver.test = true;
        Screwdriver.Begin(*this, ThisSource.Get(), PickClip, "OffAnim2");
    }
}

engine::Routine CompositionController::OffAnim1() {
    // Nothing after this wait suspends again, so no Update can run between the removal and the key
    // writes and show the item once more.
    co_await engine::WaitForSeconds(PickUpItem::kPickSeconds);
    Stepladder.Remove();
    PickUpItem::GiveToInventory(4);
    PlayerPrefs::SetInt(SavedKeys::StepladderPicked, 1);
    PlayerPrefs::SetInt(SavedKeys::Item4Picked, 1);
}

// The routine numbers follow the order of the fields, not the inventory numbers: OffAnim1 gives
// item 4 and this one gives item 3.
engine::Routine CompositionController::OffAnim2() {
    co_await engine::WaitForSeconds(PickUpItem::kPickSeconds);
    Screwdriver.Remove();
    PickUpItem::GiveToInventory(3);
    PlayerPrefs::SetInt(SavedKeys::ScrewdriverPicked, 1);
    PlayerPrefs::SetInt(SavedKeys::Item3Picked, 1);
}

static const engine::Register<CompositionController> kCompositionController(
    "CompositionController", [](engine::TypeBuilder<CompositionController>& t) {
        t.Routine("OffAnim1", &CompositionController::OffAnim1);
        t.Routine("OffAnim2", &CompositionController::OffAnim2);
    });

}  // namespace cellbreak::rooms
