#pragma once
// IInitializable: a service that wants one call once every eager service of its container
// exists (the container calls Initialize from Start, in binding order).
//
// Naming IInitializable among a binding's contracts (or binding with BindInterfacesTo /
// BindInterfacesAndSelfTo a class that derives from it) marks the binding initializable. It
// is a marker, not a contract: resolving IInitializable itself gives nothing.

namespace engine::di {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    // Called once by the container, after every eager instance has been created.
    virtual void Initialize() = 0;
};

}  // namespace engine::di
