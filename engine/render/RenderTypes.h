#pragma once

namespace vs {

// Registers Camera, SpriteRenderer, LineRenderer, TrailRenderer, ParticleSystem and Animator (and the
// abstract Renderer, for references) with the TypeRegistry. Idempotent.
void RegisterRenderTypes();

}  // namespace vs
