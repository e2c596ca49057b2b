#include "sdk/Sandbox.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Settings.h"

namespace sdk {
namespace {

// Key("admob", "fill") gives "sandbox.admob.fill".
std::string Key(const std::string& network, const char* field) {
    return "sandbox." + network + "." + field;
}

// A probability: a number, or a bool (true = 1).
float ReadChance(const std::string& key, float fallback) {
    if (!engine::Settings::Has(key)) return fallback;
    const auto& all = engine::Settings::All();
    auto it = all.find(key);
    if (it == all.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>() ? 1.0f : 0.0f;
    // A number outside the range is clamped, so 1.7 reads as 1 and -2 as 0.
    if (it->is_number()) return std::clamp(it->get<float>(), 0.0f, 1.0f);
    // Other JSON types, a string such as "0.5" included, count as not set.
    return fallback;
}

// A latency: one number of ms, [min, max], or "min-max".
void ReadLatency(const std::string& key, float& minMs, float& maxMs) {
    const auto& all = engine::Settings::All();
    auto it = all.find(key);
    if (it == all.end()) return;
    if (it->is_number()) {
        // One number makes a fixed latency: 120 gives 120 to 120, and -5 gives 0 to 0.
        minMs = maxMs = std::max(0.0f, it->get<float>());
    } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        minMs = std::max(0.0f, (*it)[0].get<float>());
        // The upper bound is raised to the lower one if needed, so [300, 50] becomes a fixed 300.
        maxMs = std::max(minMs, (*it)[1].get<float>());
    } else if (it->is_string()) {
        std::string text = it->get<std::string>();
        float a = 0, b = 0;
        // Both numbers must parse and be in order: "50-300" is taken, while "300-50" or "50"
        // leaves the bounds as they were.
        if (std::sscanf(text.c_str(), "%f-%f", &a, &b) == 2 && a >= 0 && b >= a) {
            minMs = a;
            maxMs = b;
        }
    }
}

std::string ReadString(const std::string& key, const std::string& fallback,
                       std::initializer_list<const char*> allowed) {
    std::string value = engine::Settings::GetString(key, fallback);
    // The match is exact; a misspelt or differently cased value gives the fallback, so callers can
    // compare against the listed words alone.
    for (const char* a : allowed)
        if (value == a) return value;
    return fallback;
}

}  // namespace

const std::vector<std::string>& Sandbox::Networks() {
    static const std::vector<std::string> names = {"admob", "unityads", "yandex"};
    return names;
}

AdSandbox Sandbox::Ads(const std::string& n) {
    AdSandbox s;
    s.fill = ReadChance(Key(n, "fill"), s.fill);
    ReadLatency(Key(n, "latencyMs"), s.latencyMinMs, s.latencyMaxMs);
    s.loadError = ReadString(Key(n, "loadError"), s.loadError,
                             {"none", "no_fill", "network", "invalid_request"});
    s.showError = ReadChance(Key(n, "showError"), s.showError);
    s.reward = ReadString(Key(n, "reward"), s.reward, {"granted", "none", "late"});
    s.silent = engine::Settings::GetBool(Key(n, "silent"), s.silent);
    s.duplicate = engine::Settings::GetBool(Key(n, "duplicate"), s.duplicate);
    s.throws = engine::Settings::GetBool(Key(n, "throws"), s.throws);
    s.dropClose = engine::Settings::GetBool(Key(n, "dropClose"), s.dropClose);
    s.closeAfterSeconds = engine::Settings::GetFloat(Key(n, "closeAfterSeconds"), s.closeAfterSeconds);
    return s;
}

void Sandbox::SetAds(const std::string& n, const AdSandbox& s) {
    engine::Settings::Set(Key(n, "fill"), s.fill);
    // Written as an array, a form ReadLatency turns back into the two bounds.
    engine::Settings::Set(Key(n, "latencyMs"), nlohmann::json::array({s.latencyMinMs, s.latencyMaxMs}));
    engine::Settings::Set(Key(n, "loadError"), s.loadError);
    engine::Settings::Set(Key(n, "showError"), s.showError);
    engine::Settings::Set(Key(n, "reward"), s.reward);
    engine::Settings::Set(Key(n, "silent"), s.silent);
    engine::Settings::Set(Key(n, "duplicate"), s.duplicate);
    engine::Settings::Set(Key(n, "throws"), s.throws);
    engine::Settings::Set(Key(n, "dropClose"), s.dropClose);
    engine::Settings::Set(Key(n, "closeAfterSeconds"), s.closeAfterSeconds);
}

ConsentSandbox Sandbox::Consent() {
    ConsentSandbox s;
    s.geography = ReadString("sandbox.consent.geography", s.geography, {"outside", "inside"});
    s.updateError = ReadChance("sandbox.consent.updateError", s.updateError);
    s.formError = ReadChance("sandbox.consent.formError", s.formError);
    ReadLatency("sandbox.consent.latencyMs", s.latencyMinMs, s.latencyMaxMs);
    return s;
}

void Sandbox::SetConsent(const ConsentSandbox& s) {
    engine::Settings::Set("sandbox.consent.geography", s.geography);
    engine::Settings::Set("sandbox.consent.updateError", s.updateError);
    engine::Settings::Set("sandbox.consent.formError", s.formError);
    engine::Settings::Set("sandbox.consent.latencyMs",
                          nlohmann::json::array({s.latencyMinMs, s.latencyMaxMs}));
}

double Sandbox::DrawLatency(float minMs, float maxMs) {
    // The bounds are in ms and the result in seconds: a draw of 120 gives 0.12.
    return engine::Random::Range(minMs, maxMs) / 1000.0;
}

bool Sandbox::Chance(float p) {
    // Certain outcomes take no number from the generator, so moving a chance from 1 to 0.5 also
    // shifts the draws after it.
    if (p <= 0) return false;
    if (p >= 1) return true;
    return engine::Random::value() < p;
}

bool Sandbox::DrawLoadFails(const AdSandbox& s, SandboxError& error) {
    std::string kind = s.loadError;
    if (kind == "none") {
        // A fill of 0.75 fails with chance 0.25; when the load is filled, error is left untouched.
        if (!Chance(1 - s.fill)) return false;
        kind = "no_fill";
    }
    error.kind = kind;
    if (kind == "network") error.message = "Network error: the ad server could not be reached";
    else if (kind == "invalid_request") error.message = "Invalid request: the ad unit is not known";
    else error.message = "No fill: no ad to show";
    return true;
}

bool Sandbox::DrawShowFails(const AdSandbox& s) {
    return Chance(s.showError);
}

}  // namespace sdk
