#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>

namespace vs {

// A scripted timeline of what the test networks answer, for headless runs and tests (`--ads FILE`):
//
//   { "networkA": { "initialize": "completes",
//                   "rewarded": [ {"load": "noFill"}, {"load": "fill", "show": "completed", "reward": 3} ],
//                   "rewardedInterstitial": [...], "interstitial": [...], "banner": [ {"load": "fail"} ] },
//     "networkB": { "initialize": "completes" | "fails" | "unsupported" | "never",
//                   "units": { "Rewarded_Android": [ {"load": "fill", "show": "closedEarly"} ] },
//                   "banner": [...] } }
//
// Each entry is the life of one ad, consumed in order per format (A) or unit (B): how its load ends
// ("fill", "noFill", "fail", "timeout"; optional "seconds" of latency) and, once filled, how its show ends
// ("completed", "closedEarly", "failToShow"; optional "closeAfter" seconds, "reward" amount of network A).
// When a list runs out, ads fill and complete. Scripted shows close by themselves.
struct AdScript {
    enum class Init { Completes, Fails, Unsupported, Never };
    enum class Load { Fill, NoFill, Fail, Timeout };
    enum class Show { Completed, ClosedEarly, FailToShow };
    struct Outcome {
        Load load = Load::Fill;
        Show show = Show::Completed;
        std::optional<double> reward;
        std::optional<float> loadSeconds;
        std::optional<float> closeAfter;
    };

    Init initA = Init::Completes;
    Init initB = Init::Completes;
    // "A:<format>" or "B:<unit>" / "B:banner" -> the outcomes still to come.
    std::map<std::string, std::deque<Outcome>> queues;

    // The next outcome for `key`, or the default one when its list has run out.
    Outcome Next(const std::string& key);

    static bool FromFile(const std::string& path, AdScript& out, std::string& error);
    static bool FromText(const std::string& text, AdScript& out, std::string& error);
};

}  // namespace vs
