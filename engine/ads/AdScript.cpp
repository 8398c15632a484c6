/*
 * Reads a JSON script of ad outcomes into queues and hands them out one by one. FromFile and
 * FromText parse through adjson and then share Read, which fills the queues by way of ReadList and
 * ReadOutcome. A queue's key is a network prefix plus a format or unit name, such as "A:rewarded",
 * and Next has to be called with the same key. Next removes what it returns, so the order of calls
 * decides which outcome each caller gets.
 */
#include "engine/ads/AdScript.h"

#include "engine/ads/AdJson.h"

namespace vs {

namespace {
using nlohmann::json;

// Matches the text exactly, including case, and leaves `out` alone when nothing fits. The names
// are collected during the search, so after a full pass without a match the error can list every
// choice.
template <class E>
bool ReadChoice(const json& j, const std::string& where, std::initializer_list<std::pair<const char*, E>> choices,
                E& out, std::string& error) {
    std::string text;
    if (!adjson::String(j, where, text, error)) return false;
    std::string names;
    for (const auto& [name, value] : choices) {
        if (text == name) {
            out = value;
            return true;
        }
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    error = where + ": expected one of " + names;
    return false;
}

bool ReadInit(const json& j, const std::string& where, AdScript::Init& out, std::string& error) {
    using I = AdScript::Init;
    return ReadChoice<I>(j, where,
                         {{"completes", I::Completes}, {"fails", I::Fails}, {"unsupported", I::Unsupported},
                          {"never", I::Never}},
                         out, error);
}

bool ReadOutcome(const json& j, const std::string& where, AdScript::Outcome& o, std::string& error) {
    using L = AdScript::Load;
    using S = AdScript::Show;
    // All five keys are optional, and an absent one leaves the default in `o`. On failure `o` may
    // be partly filled; ReadList then drops it.
    if (!adjson::Object(j, where, {"load", "show", "reward", "seconds", "closeAfter"}, error)) return false;
    // The contains test must come first: on a const json, operator[] requires the key to exist.
    if (j.contains("load") &&
        !ReadChoice<L>(j["load"], where + ".load",
                       {{"fill", L::Fill}, {"noFill", L::NoFill}, {"fail", L::Fail}, {"timeout", L::Timeout}}, o.load,
                       error))
        return false;
    if (j.contains("show") &&
        !ReadChoice<S>(j["show"], where + ".show",
                       {{"completed", S::Completed}, {"closedEarly", S::ClosedEarly}, {"failToShow", S::FailToShow}},
                       o.show, error))
        return false;
    double reward = 0;
    if (j.contains("reward")) {
        if (!adjson::Number(j["reward"], where + ".reward", -1e9, 1e9, reward, error)) return false;
        o.reward = reward;
    }
    // Serves both durations in turn, each copied out right after its read: "seconds": 2 with
    // "closeAfter": 5 gives loadSeconds 2 and closeAfter 5. Both accept 0 to 600.
    float seconds = 0;
    if (j.contains("seconds")) {
        if (!adjson::Float(j["seconds"], where + ".seconds", 0.f, 600.f, seconds, error)) return false;
        o.loadSeconds = seconds;
    }
    if (j.contains("closeAfter")) {
        if (!adjson::Float(j["closeAfter"], where + ".closeAfter", 0.f, 600.f, seconds, error)) return false;
        o.closeAfter = seconds;
    }
    return true;
}

// Appends in list order, which is the order Next plays them. A bad entry stops the reading with
// earlier ones already queued, which is harmless because Read fills a local script. Its index goes
// into the place, so the third entry's bad load is reported at "[2].load".
bool ReadList(const json& j, const std::string& where, std::deque<AdScript::Outcome>& out, std::string& error) {
    if (!j.is_array()) {
        error = where + ": expected a list of outcomes";
        return false;
    }
    if (j.size() > 10000) {
        error = where + ": more than 10000 outcomes";
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        AdScript::Outcome o;
        if (!ReadOutcome(j[i], where + "[" + std::to_string(i) + "]", o, error)) return false;
        out.push_back(o);
    }
    return true;
}

bool Read(const json& j, const std::string& name, AdScript& out, std::string& error) {
    // Everything is read into this local script and moved to `out` at the end, so a failed read
    // leaves the caller's script as it was.
    AdScript s;
    if (!adjson::Object(j, name, {"networkA", "networkB"}, error)) return false;
    if (j.contains("networkA")) {
        const json& a = j["networkA"];
        std::string where = name + ": networkA";
        if (!adjson::Object(a, where, {"initialize", "rewarded", "rewardedInterstitial", "interstitial", "banner"},
                            error))
            return false;
        if (a.contains("initialize") && !ReadInit(a["initialize"], where + ".initialize", s.initA, error)) return false;
        // The same word is the JSON key and the queue name, so "interstitial" fills
        // "A:interstitial". Adding a format means extending the allowed keys above as well.
        for (const char* format : {"rewarded", "rewardedInterstitial", "interstitial", "banner"}) {
            if (a.contains(format) &&
                !ReadList(a[format], where + "." + format, s.queues[std::string("A:") + format], error))
                return false;
        }
    }
    if (j.contains("networkB")) {
        const json& b = j["networkB"];
        std::string where = name + ": networkB";
        if (!adjson::Object(b, where, {"initialize", "units", "banner"}, error)) return false;
        if (b.contains("initialize") && !ReadInit(b["initialize"], where + ".initialize", s.initB, error)) return false;
        if (b.contains("units")) {
            if (!b["units"].is_object()) {
                error = where + ".units: expected an object of unit names";
                return false;
            }
            for (const auto& unit : b["units"].items()) {
                // The limit is in bytes and applies to the bare name, before "B:" is put in front.
                if (unit.key().empty() || unit.key().size() > 128) {
                    error = where + ".units: a unit name must have 1 to 128 bytes";
                    return false;
                }
                if (!ReadList(unit.value(), where + ".units." + unit.key(), s.queues["B:" + unit.key()], error))
                    return false;
            }
        }
        if (b.contains("banner") && !ReadList(b["banner"], where + ".banner", s.queues["B:banner"], error))
            return false;
    }
    out = std::move(s);
    return true;
}
}  // namespace

AdScript::Outcome AdScript::Next(const std::string& key) {
    auto it = queues.find(key);
    // An unknown key and a used-up queue are treated alike: both give a default Outcome, so a
    // script may be shorter than the run. find is used because operator[] would add an empty
    // queue.
    if (it == queues.end() || it->second.empty()) return {};
    // Copied before pop_front, which destroys the element.
    Outcome o = it->second.front();
    it->second.pop_front();
    return o;
}

bool AdScript::FromFile(const std::string& path, AdScript& out, std::string& error) {
    json j;
    // The && skips Read when parsing failed, keeping the parser's message. The path doubles as the
    // name that begins each error.
    return adjson::ParseFile(path, j, error) && Read(j, path, out, error);
}

bool AdScript::FromText(const std::string& text, AdScript& out, std::string& error) {
    json j;
    // Text has no path, so errors name the place as "ad script".
    return adjson::ParseText(text, "ad script", j, error) && Read(j, "ad script", out, error);
}

}  // namespace vs
