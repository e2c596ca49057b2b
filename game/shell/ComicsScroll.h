#pragma once
// ComicsScroll: the two pages of the opening comics ("ComicsScene") in the saved language.
// Page 1 scrolls by a fifth of its height + 20 per press; once it is fully scrolled a press
// shows page 2 from the top, whose first press scrolls by a twelfth of its height and later
// ones by a sixth + 20; once page 2 is fully scrolled a press covers the screen with the loading
// screen and loads "PrisonLock", the first view of episode 1.

#include <memory>

#include "game/shell/ComicsScrollBase.h"

namespace cellbreak::shell {

class ComicsScroll : public ComicsScrollBase {
public:
    // The two pages per language, and the pair chosen for the current language.
    std::shared_ptr<engine::Sprite> comics1en, comics2en, comics1ru, comics2ru, comics1kr,
        comics2kr;
    std::shared_ptr<engine::Sprite> comics1, comics2;
    // The second page is showing.
    bool secondComics = false;

    void OnPress() override;
    void Start() override;
};

}  // namespace cellbreak::shell
