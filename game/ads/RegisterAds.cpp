/*
 * Enters the ad behaviours and the reward label in the type registry, pairing a text name with a
 * member pointer for each listed field and operation. Fields carry values and object references,
 * while operations are the load, show, initialise and destroy calls. What a type works out for
 * itself while running stays out of the table. The same call also gives the match code its test
 * for whether ads can be offered. The work happens on the first call, and later calls return at
 * once.
 */
#include "game/ads/RegisterAds.h"

#include "engine/ads/AdService.h"
#include "engine/content/TypeRegistry.h"
#include "game/ads/AdmobRewaededAd.h"
#include "game/ads/AdmobRewardedInterstitialAd.h"
#include "game/ads/AdsInitializer.h"
#include "game/ads/Banner.h"
#include "game/ads/BannerReklami.h"
#include "game/ads/Interstitial.h"
#include "game/ads/ReklamManager.h"
#include "game/ads/ReklamTriger.h"
#include "game/ads/RewardOfferLabel.h"
#include "game/ads/RewardedAdsButton.h"
#include "engine/localization/LocalizedStringCodec.h"
#include "game/match/AdOffers.h"

namespace vs {

void RegisterAdsTypes() {
    // The flag is set before any registration, so neither a repeated call nor one made during
    // registration enters a type twice.
    static bool done = false;
    if (done) return;
    done = true;
    // The test below is installed only when none is set, so one assigned earlier stays in force.
    // It asks for the networks each time it is called, so a network bound after registration still
    // counts.
    auto& registry = TypeRegistry::Instance();
    // The level end offers ads wherever an ad network is bound.
    if (!AdOffers::available) AdOffers::available = [] { return AdService::NetworkA() || AdService::NetworkB(); };

    // The text is separate from the C++ identifier: renaming a member here leaves its registered
    // name as it was, and changing the text changes the name that the registry knows. The spelling
    // of this type's name is therefore part of that contract.
    registry.Register<AdmobRewaededAd>("AdmobRewaededAd")
        .Field("androidAdUnitId", &AdmobRewaededAd::androidAdUnitId)
        .Field("iOSAdUnitId", &AdmobRewaededAd::iOSAdUnitId)
        .Field("testMode", &AdmobRewaededAd::testMode)
        .Field("showAdButton", &AdmobRewaededAd::showAdButton)
        .Field("loadingIndicator", &AdmobRewaededAd::loadingIndicator)
        .Field("coinPrefab", &AdmobRewaededAd::coinPrefab)
        .Field("coinDestination", &AdmobRewaededAd::coinDestination)
        .Field("coinRewardAmount", &AdmobRewaededAd::coinRewardAmount)
        .Field("animationDuration", &AdmobRewaededAd::animationDuration)
        .Op("LoadRewardedAd", &AdmobRewaededAd::LoadRewardedAd)
        .Op("ShowRewardedAd", &AdmobRewaededAd::ShowRewardedAd);

    // Takes the same nine fields as the type above, then adds the two for the countdown. Nothing
    // is shared between the two registrations, so a field meant for both has to be added in both.
    registry.Register<AdmobRewardedInterstitialAd>("AdmobRewardedInterstitialAd")
        .Field("androidAdUnitId", &AdmobRewardedInterstitialAd::androidAdUnitId)
        .Field("iOSAdUnitId", &AdmobRewardedInterstitialAd::iOSAdUnitId)
        .Field("testMode", &AdmobRewardedInterstitialAd::testMode)
        .Field("showAdButton", &AdmobRewardedInterstitialAd::showAdButton)
        .Field("loadingIndicator", &AdmobRewardedInterstitialAd::loadingIndicator)
        .Field("coinPrefab", &AdmobRewardedInterstitialAd::coinPrefab)
        .Field("coinDestination", &AdmobRewardedInterstitialAd::coinDestination)
        .Field("coinRewardAmount", &AdmobRewardedInterstitialAd::coinRewardAmount)
        .Field("animationDuration", &AdmobRewardedInterstitialAd::animationDuration)
        .Field("countdownText", &AdmobRewardedInterstitialAd::countdownText)
        .Field("countdownLocalizedString", &AdmobRewardedInterstitialAd::countdownLocalizedString)
        .Op("LoadRewardedInterstitialAd", &AdmobRewardedInterstitialAd::LoadRewardedInterstitialAd)
        .Op("ShowRewardedInterstitialAd", &AdmobRewardedInterstitialAd::ShowRewardedInterstitialAd);

    // No operation is listed because the label does its work in Start. Left unset, the fields keep
    // network "A" and the format "{0}", which prints the bare amount.
    registry.Register<RewardOfferLabel>("RewardOfferLabel")
        .Field("network", &RewardOfferLabel::network)
        .Field("format", &RewardOfferLabel::format);

    // The constructor has already filled both unit ids and the coin amount by the time a field can
    // be written, so a value given here replaces a default. The unit id in use and the loaded flag
    // are left out, because Awake and the ad callbacks set them.
    registry.Register<RewardedAdsButton>("RewardedAdsButton")
        .Field("_showAdButton", &RewardedAdsButton::_showAdButton)
        .Field("_androidAdUnitId", &RewardedAdsButton::_androidAdUnitId)
        .Field("_iOSAdUnitId", &RewardedAdsButton::_iOSAdUnitId)
        .Field("coinPrefab", &RewardedAdsButton::coinPrefab)
        .Field("coinDestination", &RewardedAdsButton::coinDestination)
        .Field("coinAmount", &RewardedAdsButton::coinAmount)
        .Field("animationDuration", &RewardedAdsButton::animationDuration)
        .Field("easeType", &RewardedAdsButton::easeType)
        .Op("LoadAd", &RewardedAdsButton::LoadAd)
        .Op("ShowAd", &RewardedAdsButton::ShowAd);

    // Holds a single unit id, unlike the types here that carry one for Android and one for iOS.
    // The ad it is holding is private and is not registered.
    registry.Register<ReklamManager>("ReklamManager")
        .Field("_adUnitId", &ReklamManager::_adUnitId)
        .Op("LoadInterstitialAd", &ReklamManager::LoadInterstitialAd)
        .Op("ShowInterstitialAd", &ReklamManager::ShowInterstitialAd);

    // Its one field links the zone to the manager it asks to load; the engine's trigger event
    // drives it, so there is no operation.
    registry.Register<ReklamTriger>("ReklamTriger").Field("reklam", &ReklamTriger::reklam);

    registry.Register<BannerReklami>("BannerReklami")
        .Field("_refreshTime", &BannerReklami::_refreshTime)
        .Op("DestroyAd", &BannerReklami::DestroyAd);

    registry.Register<Interstitial>("Interstitial")
        .Field("_androidAdUnitId", &Interstitial::_androidAdUnitId)
        .Field("_iOSAdUnitId", &Interstitial::_iOSAdUnitId)
        .Op("LoadAd", &Interstitial::LoadAd)
        .Op("ShowAd", &Interstitial::ShowAd);

    registry.Register<Banner>("Banner")
        .Field("_bannerPosition", &Banner::_bannerPosition)
        .Field("_androidAdUnitId", &Banner::_androidAdUnitId)
        .Field("_iOSAdUnitId", &Banner::_iOSAdUnitId)
        .Field("_refreshTime", &Banner::_refreshTime)
        .Op("LoadBanner", &Banner::LoadBanner);

    // Refers to the three network B behaviours registered above by object reference, so a scene
    // wires them together through these fields.
    registry.Register<AdsInitializer>("AdsInitializer")
        .Field("_androidGameId", &AdsInitializer::_androidGameId)
        .Field("_iOSGameId", &AdsInitializer::_iOSGameId)
        .Field("_testMode", &AdsInitializer::_testMode)
        .Field("interstitial", &AdsInitializer::interstitial)
        .Field("rewardedAdsButton", &AdsInitializer::rewardedAdsButton)
        .Field("banner", &AdsInitializer::banner)
        .Op("InitializeAds", &AdsInitializer::InitializeAds);
}

}  // namespace vs
