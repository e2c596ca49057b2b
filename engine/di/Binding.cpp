/*
 * Builds the readable name of a binding for log lines and looks up its registered contracts.
 */
#include "engine/di/Binding.h"

#include "engine/di/TypeName.h"

namespace engine::di {

// A void concrete means the class is not known yet; the listed contracts then stand alone, or "?"
// if there are none.
std::string Binding::Label() const {
    std::string label =
        concrete != std::type_index(typeid(void)) ? TypeName(concrete) : std::string();
    std::string list;
    for (std::type_index c : listed) {
        if (c == concrete) continue;
        list += (list.empty() ? "" : ", ") + TypeName(c);
    }
    if (label.empty()) return list.empty() ? std::string("?") : list;
    return list.empty() ? label : label + " (" + list + ")";
}

Binding::Contract* Binding::FindContract(std::type_index type) {
    for (Contract& c : contracts)
        if (c.type == type) return &c;
    return nullptr;
}

}  // namespace engine::di
