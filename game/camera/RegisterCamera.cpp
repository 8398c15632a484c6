/*
 * Registers the camera behaviours with the type registry under their names, and binds a name to
 * the members that content may set. Register starts an entry and the Field calls chained to it add
 * members of that same type. A renamed member can keep its registered string, while changing the
 * string changes the name content has to use.
 */
#include "engine/content/TypeRegistry.h"
#include "game/camera/BackdropFit.h"
#include "game/camera/CameraFixAspectRatio.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraFraming.h"
#include "game/camera/CameraMove.h"
#include "game/camera/CameraPinchToZoom.h"
#include "game/camera/OffscreenPigArrows.h"
#include "game/camera/ParallaxScrolling.h"
#include "game/sling/SlingShot.h"
#include "game/sling/TouchController.h"

namespace vs {

// The camera behaviours: following, panning, zooming, framing and the backdrop that moves with them.
void RegisterCameraTypes() {
    auto& registry = TypeRegistry::Instance();
    registry.Register<CameraFollow>("CameraFollow")
        .Field("IsFollowing", &CameraFollow::IsFollowing)
        .Field("BirdToFollow", &CameraFollow::BirdToFollow);
    registry.Register<CameraMove>("CameraMove").Field("SlingShot", &CameraMove::SlingShot);
    // The two speeds are registered; the zoom limits are compile-time constants and stay out of
    // reach of content.
    registry.Register<CameraPinchToZoom>("CameraPinchToZoom")
        .Field("perspectiveZoomSpeed", &CameraPinchToZoom::perspectiveZoomSpeed)
        .Field("orthoZoomSpeed", &CameraPinchToZoom::orthoZoomSpeed);
    registry.Register<CameraFixAspectRatio>("CameraFixAspectRatio");
    // The camera and its previous position are left out because Start fills both in.
    registry.Register<ParallaxScrolling>("ParallaxScrolling")
        .Field("ParallaxFactor", &ParallaxScrolling::ParallaxFactor);
    registry.Register<CameraFraming>("CameraFraming")
        .Field("keepInView", &CameraFraming::keepInView)
        .Field("keepClearOf", &CameraFraming::keepClearOf)
        .Field("lineShown", &CameraFraming::lineShown)
        .Field("bannerHeight", &CameraFraming::bannerHeight)
        .Field("margin", &CameraFraming::margin);
    registry.Register<BackdropFit>("BackdropFit").Field("overscan", &BackdropFit::overscan);
    // The arrow pool and the pig list are private working state and have no registered name.
    registry.Register<OffscreenPigArrows>("OffscreenPigArrows")
        .Field("SlingShot", &OffscreenPigArrows::SlingShot)
        .Field("arrowSprite", &OffscreenPigArrows::arrowSprite)
        .Field("screenSize", &OffscreenPigArrows::screenSize)
        .Field("touchController", &OffscreenPigArrows::touchController)
        .Field("flightArrowSprite", &OffscreenPigArrows::flightArrowSprite);
}

}  // namespace vs
