/*
 * Tells the TypeRegistry which members of the render components can be reached by name. Field
 * takes a data member, while Setter and Op take methods. Each string is independent of the C++
 * identifier beside it: renaming a member only needs a new pointer here, but changing a string
 * changes the name the registry knows.
 */
#include "engine/render/RenderTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace vs {

void RegisterRenderTypes() {
    // The flag is set before the work, so a repeated call returns at once. It is a plain bool
    // without a lock, so the first call should be over before other threads use the registry.
    static bool done = false;
    if (done) return;
    done = true;
    auto& registry = TypeRegistry::Instance();

    // Only aspect goes through a method, so whatever SetAspect does also happens when the value is
    // set by name.
    registry.Register<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Setter("aspect", &Camera::SetAspect);

    // Comes before the types that name it in Inherit, so the base entry already exists when they
    // do. The enable sequence is left out because OnEnable assigns it.
    registry.Register<Renderer>("Renderer")
        .Field("sortingLayerName", &Renderer::sortingLayerName)
        .Field("sortingOrder", &Renderer::sortingOrder);

    // Inherit stands in for listing sortingLayerName and sortingOrder again, here and in the other
    // renderers below.
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Inherit<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("size", &SpriteRenderer::size);

    // positionCount, width and color are method calls, while the start and end values beside them
    // are written directly.
    registry.Register<LineRenderer>("LineRenderer")
        .Inherit<Renderer>()
        .Field("positions", &LineRenderer::positions)
        .Setter("positionCount", &LineRenderer::SetPositionCount)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Setter("width", &LineRenderer::SetWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Setter("color", &LineRenderer::SetColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop);

    // Unlike LineRenderer there is no "width" entry: a trail's widths are set by startWidth and
    // endWidth.
    registry.Register<TrailRenderer>("TrailRenderer")
        .Inherit<Renderer>()
        .Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Setter("color", &TrailRenderer::SetColor)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("emitting", &TrailRenderer::emitting)
        .Op("Clear", &TrailRenderer::Clear);

    // RenderSystem::OnAnimate reads useUnscaledTime each frame to choose the time step, so a
    // change takes effect at the next step. The Op methods are passed without a cast, which works
    // only while none of them is overloaded; a second Play here would need the cast used for
    // Animator.
    registry.Register<ParticleSystem>("ParticleSystem")
        .Inherit<Renderer>()
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("shape", &ParticleSystem::shape)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("sprite", &ParticleSystem::sprite)
        .Op("Play", &ParticleSystem::Play)
        .Op("Stop", &ParticleSystem::Stop)
        .Op("Pause", &ParticleSystem::Pause)
        .Op("Clear", &ParticleSystem::Clear)
        .Op("Emit", &ParticleSystem::Emit);

    // Animator inherits nothing here, and RenderSystem keeps it in a list apart from the
    // renderers. The cast on Play picks the overload that takes a string, since the address of an
    // overloaded method is ambiguous without it.
    registry.Register<Animator>("Animator")
        .Field("runtimeAnimatorController", &Animator::runtimeAnimatorController)
        .Field("updateMode", &Animator::updateMode)
        .Field("speed", &Animator::speed)
        .Op("SetTrigger", &Animator::SetTrigger)
        .Op("ResetTrigger", &Animator::ResetTrigger)
        .Op("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play));
}

}  // namespace vs
