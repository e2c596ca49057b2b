#pragma once
// CrossPromLinks: a button's component that opens one fixed address (link, set in the scene).
// AccountLinks: the store search links of the maker's five publisher accounts; the publisher
// names are the setting "publisherNames" (five texts, in AccountId order).

#include <string>

#include "engine/core/Component.h"
#include "framework/AccountId.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

class CrossPromLinks : public engine::Component {
public:
    std::string link;
    // Opens link with the platform's opener.
    void OnPress();
};

class AccountLinks {
public:
    // "market://search?q=pub:" + the account's publisher name with spaces as "+"; "" when the
    // settings name no publisher for it.
    static std::string GetLinkOf(Config::AccountId accountId);
};

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
