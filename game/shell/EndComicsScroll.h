#pragma once
// EndComicsScroll: the closing comic page ("Comics2") in the saved language. It scrolls by a
// fifth of its height per press; once it is fully scrolled a press shows `lastImage` (the last
// picture, LastImageConroller) and hides the comic's frame (the page's parent).

#include <memory>

#include "game/shell/ComicsScrollBase.h"

namespace cellbreak::shell {

class EndComicsScroll : public ComicsScrollBase {
public:
    // The page per language.
    std::shared_ptr<engine::Sprite> comics1en, comics1ru, comics1kr;
    // The last picture, shown at the end.
    engine::Ref<engine::GameObject> lastImage;

    void OnPress() override;
    void Start() override;
};

}  // namespace cellbreak::shell
