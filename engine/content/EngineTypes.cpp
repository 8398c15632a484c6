#include "engine/audio/AudioTypes.h"
#include "engine/content/TypeRegistry.h"
#include "engine/localization/LocalizedText.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace vs {

// Each engine module registers its component types here; the game registers its own in RegisterGame.
void RegisterEngineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterUiTypes();
    RegisterLocalizationTypes();
}

}  // namespace vs
