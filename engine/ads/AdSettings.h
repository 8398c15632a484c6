#pragma once

#include <string>

#include "engine/device/Device.h"

namespace vs {

// One id per platform; only the Android value is used by desktop and web builds.
struct PlatformIds {
    std::string android;
    std::string ios;
    const std::string& For(DevicePlatform platform) const {
        return platform == DevicePlatform::IPhonePlayer ? ios : android;
    }
};

// The ad settings of the game (assets/ads.json): the units of both networks, network B's application id,
// test modes, and how the test networks behave. Behaviours take their defaults from here.
struct AdSettings {
    struct NetworkA {
        bool testMode = false;
        PlatformIds rewarded, rewardedInterstitial, interstitial, banner;
    } a;
    struct NetworkB {
        bool testMode = false;
        PlatformIds gameId, rewarded, interstitial, banner;
    } b;
    // The test networks: latencies in real seconds, the share of loads that fill, the length of the test
    // creatives, and what a view reports as reward and earnings.
    struct Simulator {
        float initializeSeconds = 0.4f;
        float loadSeconds = 0.8f;
        float fillRate = 1.f;
        float rewardedSeconds = 5.f;
        float interstitialSeconds = 3.f;
        double rewardAmount = 10.0;
        std::string rewardType = "coins";
        int paidMicros = 1500;
        std::string currency = "USD";
    } simulator;

    // Reads a settings file strictly; false with the file, place and reason in `error`.
    static bool Load(const std::string& path, AdSettings& out, std::string& error);
    static bool Parse(const std::string& text, AdSettings& out, std::string& error);
};

}  // namespace vs
