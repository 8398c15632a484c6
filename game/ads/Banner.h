#pragma once

#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/content/FieldCodec.h"
#include "engine/core/Behaviour.h"

namespace vs {

VS_ENUM_NAMES(BannerPositionB, {{"TopLeft", BannerPositionB::TopLeft},
                                {"TopCenter", BannerPositionB::TopCenter},
                                {"TopRight", BannerPositionB::TopRight},
                                {"BottomLeft", BannerPositionB::BottomLeft},
                                {"BottomCenter", BannerPositionB::BottomCenter},
                                {"BottomRight", BannerPositionB::BottomRight},
                                {"Center", BannerPositionB::Center}});

// Network B's banner, by default at the bottom centre: shown before the first frame, loaded when the
// network has started, reloaded every `_refreshTime` seconds of game time and 10 s after a failed load.
class Banner final : public Behaviour {
  public:
    BannerPositionB _bannerPosition = BannerPositionB::BottomCenter;
    std::string _androidAdUnitId;
    std::string _iOSAdUnitId;
    float _refreshTime = 30.f;
    float _timer = 0.f;

    Banner();
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void LoadBanner();

  private:
    std::string _adUnitId;
};

}  // namespace vs
