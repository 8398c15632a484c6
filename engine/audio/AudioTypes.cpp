/*
 * Makes audio sources and listeners known by name to the type registry, binding each name to a
 * member pointer. A static flag, set before the registering starts, turns every later call into a
 * no-op.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"

namespace vs {

void RegisterAudioTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& registry = TypeRegistry::Instance();

    // Parameterless calls are bound as ops; PlayOneShot and SetTime, which take arguments, are
    // not.
    registry.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .Field("music", &AudioSource::music)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop)
        .Op("Pause", &AudioSource::Pause)
        .Op("UnPause", &AudioSource::UnPause);

    registry.Register<AudioListener>("AudioListener");
}

}  // namespace vs
