#pragma once
// Static switches of the alarm notifications (carried for the framework's other builds).

namespace VantaSubmodules::VantaCommon::Config {

class AlarmNotificationsSettings {
public:
    // Fixed to false.
    static constexpr bool DisableForAndroid33 = false;
};

}  // namespace VantaSubmodules::VantaCommon::Config
