#pragma once
// The connectivity probe: whether the device reports any internet reachability right now.

namespace VantaSubmodules::VantaCommon::Framework {

class ISignalService {
public:
    virtual ~ISignalService() = default;
    // True on mobile data or a local network, false when the device reports none. No request.
    virtual bool IsSignalExists() const = 0;
};

}  // namespace VantaSubmodules::VantaCommon::Framework
