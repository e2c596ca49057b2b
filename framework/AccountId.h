#pragma once
// The maker's publisher accounts in the Android store (five, numbered 0 to 4). Configuration
// documents carry the account of each store; nothing in the ads path reads it.

#include <optional>
#include <string_view>

namespace VantaSubmodules::VantaCommon::Config {

// One publisher account of the maker.
enum class AccountId { Account0 = 0, Account1 = 1, Account2 = 2, Account3 = 3, Account4 = 4 };

// "Account0" ... "Account4".
inline const char* ToString(AccountId id) {
    static const char* names[] = {"Account0", "Account1", "Account2", "Account3", "Account4"};
    int i = static_cast<int>(id);
    return i >= 0 && i < 5 ? names[i] : "Unknown";
}

}  // namespace VantaSubmodules::VantaCommon::Config
