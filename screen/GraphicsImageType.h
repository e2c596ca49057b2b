#pragma once
// GraphicsImageType: a record pairing an interface image with the kind of promotion picture it
// shows (splash, banner, icon). Components hold lists of them; in scene JSON one reads
//   {"_image": "Window/Splash", "_graphicsType": 1}
// with the image given by object name or path.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "framework/CrossPromoGraphicsType.h"

namespace cellbreak::screen {

class GraphicsImageType {
public:
    using CrossPromoGraphicsType = VantaSubmodules::VantaCommon::Config::CrossPromoGraphicsType;

    GraphicsImageType() = default;
    GraphicsImageType(engine::Image* image, CrossPromoGraphicsType type)
        : _image(image), _graphicsType(type) {}

    // The image (nullptr once it is gone).
    engine::Image* Image() const { return _image.Get(); }
    // The kind of picture it shows.
    CrossPromoGraphicsType GraphicsType() const { return _graphicsType; }

private:
    template <class, class>
    friend struct engine::FieldCodec;
    engine::Ref<engine::Image> _image;
    CrossPromoGraphicsType _graphicsType = CrossPromoGraphicsType::Splash;
};

}  // namespace cellbreak::screen

namespace engine {

// {"_image": OBJECT, "_graphicsType": KIND}; "image" / "graphicsType" are read too, and KIND is
// 1..3 or "Splash" / "Banner" / "Icon".
template <>
struct FieldCodec<cellbreak::screen::GraphicsImageType> {
    static bool Read(const nlohmann::json& j, cellbreak::screen::GraphicsImageType& out,
                     LoadContext& ctx, const std::string& where, std::string& err) {
        using Kind = cellbreak::screen::GraphicsImageType::CrossPromoGraphicsType;
        if (!j.is_object())
            return err = "expected {\"_image\": ..., \"_graphicsType\": 1|2|3}", false;
        for (auto& [key, value] : j.items())
            if (key != "_image" && key != "_graphicsType" && key != "image" &&
                key != "graphicsType")
                ctx.Error(where, "unknown key \"" + key + "\"");
        const char* typeKey = j.contains("_graphicsType") ? "_graphicsType" : "graphicsType";
        if (j.contains(typeKey)) {
            const auto& t = j[typeKey];
            int kind = 0;
            if (t.is_number_integer())
                kind = t.get<int>();
            else if (t == "Splash")
                kind = 1;
            else if (t == "Banner")
                kind = 2;
            else if (t == "Icon")
                kind = 3;
            if (kind < 1 || kind > 3)
                return err = "_graphicsType must be 1 (Splash), 2 (Banner) or 3 (Icon)", false;
            out._graphicsType = static_cast<Kind>(kind);
        }
        const char* imageKey = j.contains("_image") ? "_image" : "image";
        if (j.contains(imageKey))
            return FieldCodec<Ref<Image>>::Read(j[imageKey], out._image, ctx,
                                                where + "." + imageKey, err);
        return true;
    }
};

}  // namespace engine
