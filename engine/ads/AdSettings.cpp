/*
 * Turns the JSON ad settings, from a file or a string, into an AdSettings value. Both entry points
 * parse first and then share one reader, which hands each section to its own function. A section
 * or key that is absent keeps its default, and the first problem stops the reading with false. The
 * result is built in a local value and moved out at the end, so a failed read leaves the caller's
 * settings as they were.
 */
#include "engine/ads/AdSettings.h"

#include "engine/ads/AdJson.h"

namespace vs {

namespace {
using nlohmann::json;

bool ReadIds(const json& j, const std::string& where, PlatformIds& out, std::string& error) {
    if (!adjson::Object(j, where, {"android", "ios"}, error)) return false;
    if (j.contains("android") && !adjson::String(j["android"], where + ".android", out.android, error)) return false;
    if (j.contains("ios") && !adjson::String(j["ios"], where + ".ios", out.ios, error)) return false;
    return true;
}

bool ReadA(const json& j, const std::string& where, AdSettings::NetworkA& a, std::string& error) {
    if (!adjson::Object(j, where, {"testMode", "rewarded", "rewardedInterstitial", "interstitial", "banner"}, error))
        return false;
    if (j.contains("testMode") && !adjson::Bool(j["testMode"], where + ".testMode", a.testMode, error)) return false;
    // Each key is paired with the field it fills, so the units all go through the same check. A
    // new unit needs its key both here and in the list given to adjson::Object above.
    const std::pair<const char*, PlatformIds*> units[] = {{"rewarded", &a.rewarded},
                                                          {"rewardedInterstitial", &a.rewardedInterstitial},
                                                          {"interstitial", &a.interstitial},
                                                          {"banner", &a.banner}};
    for (const auto& [key, ids] : units) {
        if (j.contains(key) && !ReadIds(j[key], where + "." + key, *ids, error)) return false;
    }
    return true;
}

bool ReadB(const json& j, const std::string& where, AdSettings::NetworkB& b, std::string& error) {
    if (!adjson::Object(j, where, {"testMode", "gameId", "rewarded", "interstitial", "banner"}, error)) return false;
    if (j.contains("testMode") && !adjson::Bool(j["testMode"], where + ".testMode", b.testMode, error)) return false;
    const std::pair<const char*, PlatformIds*> units[] = {
        {"gameId", &b.gameId}, {"rewarded", &b.rewarded}, {"interstitial", &b.interstitial}, {"banner", &b.banner}};
    for (const auto& [key, ids] : units) {
        if (j.contains(key) && !ReadIds(j[key], where + "." + key, *ids, error)) return false;
    }
    return true;
}

bool ReadSimulator(const json& j, const std::string& where, AdSettings::Simulator& s, std::string& error) {
    if (!adjson::Object(j, where,
                        {"initializeSeconds", "loadSeconds", "fillRate", "rewardedSeconds", "interstitialSeconds",
                         "rewardAmount", "rewardType", "paidMicros", "currency"},
                        error))
        return false;
    const std::pair<const char*, float*> seconds[] = {{"initializeSeconds", &s.initializeSeconds},
                                                      {"loadSeconds", &s.loadSeconds},
                                                      {"rewardedSeconds", &s.rewardedSeconds},
                                                      {"interstitialSeconds", &s.interstitialSeconds}};
    // The four durations share the bounds 0 and 600 seconds; an absent one keeps the default from
    // the struct, such as 0.8 for loadSeconds.
    for (const auto& [key, value] : seconds) {
        if (j.contains(key) && !adjson::Float(j[key], where + "." + key, 0.f, 600.f, *value, error)) return false;
    }
    // A share of loads, hence the bounds 0 and 1; AdSimulator::Next draws a random number only
    // when the value is below 1.
    if (j.contains("fillRate") && !adjson::Float(j["fillRate"], where + ".fillRate", 0.f, 1.f, s.fillRate, error))
        return false;
    if (j.contains("rewardAmount") &&
        !adjson::Number(j["rewardAmount"], where + ".rewardAmount", 0, 1e9, s.rewardAmount, error))
        return false;
    if (j.contains("rewardType") && !adjson::String(j["rewardType"], where + ".rewardType", s.rewardType, error))
        return false;
    if (j.contains("paidMicros") &&
        !adjson::Int(j["paidMicros"], where + ".paidMicros", 0, 1000000000, s.paidMicros, error))
        return false;
    if (j.contains("currency") && !adjson::String(j["currency"], where + ".currency", s.currency, error)) return false;
    return true;
}

bool Read(const json& j, const std::string& name, AdSettings& out, std::string& error) {
    AdSettings s;
    if (!adjson::Object(j, name, {"networkA", "networkB", "simulator"}, error)) return false;
    if (j.contains("networkA") && !ReadA(j["networkA"], name + ": networkA", s.a, error)) return false;
    if (j.contains("networkB") && !ReadB(j["networkB"], name + ": networkB", s.b, error)) return false;
    if (j.contains("simulator") && !ReadSimulator(j["simulator"], name + ": simulator", s.simulator, error))
        return false;
    out = std::move(s);
    return true;
}
}  // namespace

bool AdSettings::Load(const std::string& path, AdSettings& out, std::string& error) {
    json j;
    // Read runs only after a successful parse, since && stops at the first false. The path doubles
    // as the name that starts the error places.
    return adjson::ParseFile(path, j, error) && Read(j, path, out, error);
}

bool AdSettings::Parse(const std::string& text, AdSettings& out, std::string& error) {
    json j;
    return adjson::ParseText(text, "ad settings", j, error) && Read(j, "ad settings", out, error);
}

}  // namespace vs
