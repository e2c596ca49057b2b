/*
 * Keeps one process-wide registration of the hint dialog and answers lookups from it, treating a
 * destroyed engine object as no dialog.
 */
#include "ads/IHintDialog.h"

namespace VantaSubmodules::VantaCommon::AdsService {
namespace {

struct Registration {
    IHintDialog* dialog = nullptr;
    engine::Ref<engine::Object> object;  // set when the dialog is an engine object
    bool isObject = false;
};

Registration& R() {
    static Registration registration;
    return registration;
}

}  // namespace

void IHintDialog::SetInstance(IHintDialog* dialog) {
    Registration& r = R();
    r.dialog = dialog;
    auto* object = dynamic_cast<engine::Object*>(dialog);
    r.isObject = object != nullptr;
    r.object = object;
}

IHintDialog* IHintDialog::Instance() {
    Registration& r = R();
    if (!r.dialog) return nullptr;
    // A plain dialog leaves object empty too, so isObject tells that case from an engine object
    // that has been destroyed.
    if (r.isObject && !r.object) return nullptr;
    return r.dialog;
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
