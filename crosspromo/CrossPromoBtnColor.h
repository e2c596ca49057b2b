#pragma once
// CrossPromoBtnColor: the colour the store button takes for one store. Written in scene JSON as
//   {"StoreId": "STORE_GOOGLEPLAY", "Clr": "#01875FFF"}   (or [r, g, b, a] in 0..1)

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "framework/StoreId.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

struct CrossPromoBtnColor {
    Config::StoreId StoreId = Config::StoreId::DEFAULT;  // the store this colour is for
    engine::Color Clr;                                   // the store button's colour
};

}  // namespace VantaSubmodules::VantaCommon::CrossPromo

template <>
struct engine::FieldCodec<VantaSubmodules::VantaCommon::CrossPromo::CrossPromoBtnColor> {
    static bool Read(const nlohmann::json& j,
                     VantaSubmodules::VantaCommon::CrossPromo::CrossPromoBtnColor& out,
                     LoadContext& ctx, const std::string& where, std::string& err) {
        using namespace VantaSubmodules::VantaCommon;
        if (!j.is_object() || !j.contains("StoreId") || !j.contains("Clr"))
            return err = "expected {\"StoreId\": \"STORE_...\", \"Clr\": COLOUR}", false;
        const auto& store = j["StoreId"];
        std::optional<Config::StoreId> id;
        if (store.is_string())
            id = Config::StoreIdFromString(store.get<std::string>());
        else if (store.is_number_integer())
            id = Config::StoreIdFromString(std::to_string(store.get<int>()));
        if (!id) return err = "StoreId names no store", false;
        out.StoreId = *id;
        return FieldCodec<Color>::Read(j["Clr"], out.Clr, ctx, where + ".Clr", err);
    }
};
