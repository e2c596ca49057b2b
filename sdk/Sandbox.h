#pragma once
// The sandbox: what the stand-in SDKs answer. One plain settings struct per network ("admob",
// "unityads", "yandex") and one for the consent stand-in ("consent"), read from the settings
// document (keys "sandbox.<network>.<field>", also from --settings, --set, --sandbox and the
// play command "sandbox") every time a stand-in decides something, so a change applies to the
// next request. Outcomes are drawn on the main thread from the engine's seeded generator, so a
// play with the same seed and settings gets the same outcomes and latencies.
//
//   sdk::AdSandbox s = sdk::Sandbox::Ads("admob");
//   s.fill = 0;                           // every load of AdMob now fails with no fill
//   sdk::Sandbox::SetAds("admob", s);     // written back to the settings
//
// Defaults: every network fills every request, answers after 50-300 ms, shows succeed and
// rewards are granted; consent is asked outside the region that requires it.

#include <string>
#include <vector>

namespace sdk {

// How one ad network's stand-in behaves. Zero values are not defaults: use the initializers.
struct AdSandbox {
    float fill = 1;                  // .fill: chance in [0, 1] that a load is filled
    float latencyMinMs = 50;         // .latencyMs: 120, or [50, 300]: answer delay range in ms
    float latencyMaxMs = 300;
    std::string loadError = "none";  // .loadError: "none", "no_fill", "network", "invalid_request":
                                     //   every load fails with that error when not "none"
    float showError = 0;             // .showError: chance (true = 1) that a show fails to open
    std::string reward = "granted";  // .reward: "granted", "none", or "late" (after the close)
    bool silent = false;             // .silent: loads and shows are never answered
    bool duplicate = false;          // .duplicate: every answer is delivered twice
    bool throws = false;             // .throws: load and show calls throw to the caller
    bool dropClose = false;          // .dropClose: the close of a shown ad is never reported
    float closeAfterSeconds = -1;    // .closeAfterSeconds: countdown before the close control
                                     //   works; negative: 5 s rewarded, 3 s interstitial, 0 else
};

// How the consent stand-in behaves.
struct ConsentSandbox {
    std::string geography = "outside";  // .geography: "outside" or "inside" the consent region
    float updateError = 0;              // .updateError: chance that an information update fails
    float formError = 0;                // .formError: chance that a form load fails
    float latencyMinMs = 50;            // .latencyMs as for the networks
    float latencyMaxMs = 300;
};

// A load error: its kind and message.
struct SandboxError {
    std::string kind;     // "no_fill", "network", "invalid_request"
    std::string message;  // readable text
};

class Sandbox {
public:
    // The networks' names as the settings keys use them.
    static const std::vector<std::string>& Networks();
    // The current settings of a network (defaults for an unknown one).
    static AdSandbox Ads(const std::string& network);
    // Writes every field of s to the settings of network.
    static void SetAds(const std::string& network, const AdSandbox& s);
    static ConsentSandbox Consent();
    static void SetConsent(const ConsentSandbox& s);

    // Draws an answer delay in seconds from the range (main thread).
    static double DrawLatency(float minMs, float maxMs);
    // Draws a load outcome: no value for a fill, else the error (main thread).
    static bool DrawLoadFails(const AdSandbox& s, SandboxError& error);
    // Draws whether a show fails to open (main thread).
    static bool DrawShowFails(const AdSandbox& s);
    // Draws a chance (main thread).
    static bool Chance(float p);
};

}  // namespace sdk
