#pragma once
// GraphicsImageType: pairs an interface image with the kind of promotion picture it shows
// (splash, banner, icon). Written in scene JSON as
//   {"image": "Card/Splash", "graphicsType": "Splash"}   (or the kind's number, 1..3)

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "framework/CrossPromoGraphicsType.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

struct GraphicsImageType {
    engine::Ref<engine::Image> _image;  // the slot the picture goes into
    Config::CrossPromoGraphicsType _graphicsType =
        Config::CrossPromoGraphicsType::Splash;  // which picture

    // The image slot (empty when its object is gone).
    engine::Image* Image() const { return _image.Get(); }
    // The kind of picture the slot shows.
    Config::CrossPromoGraphicsType GraphicsType() const { return _graphicsType; }
};

// The kind named by "Splash" / "Banner" / "Icon" or by its number; false for anything else.
bool ReadCrossPromoGraphicsType(const nlohmann::json& j, Config::CrossPromoGraphicsType& out);

}  // namespace VantaSubmodules::VantaCommon::CrossPromo

template <>
struct engine::FieldCodec<VantaSubmodules::VantaCommon::CrossPromo::GraphicsImageType> {
    static bool Read(const nlohmann::json& j,
                     VantaSubmodules::VantaCommon::CrossPromo::GraphicsImageType& out,
                     LoadContext& ctx, const std::string& where, std::string& err) {
        if (!j.is_object() || !j.contains("image") || !j.contains("graphicsType"))
            return err =
                       "expected {\"image\": OBJECT, \"graphicsType\": "
                       "\"Splash\"|\"Banner\"|\"Icon\"}",
                   false;
        if (!VantaSubmodules::VantaCommon::CrossPromo::ReadCrossPromoGraphicsType(
                j["graphicsType"], out._graphicsType))
            return err = "graphicsType must be \"Splash\", \"Banner\" or \"Icon\" (1..3)", false;
        return FieldCodec<Ref<Image>>::Read(j["image"], out._image, ctx, where + ".image", err);
    }
};
