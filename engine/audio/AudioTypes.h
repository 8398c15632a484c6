#pragma once

namespace vs {

// Registers AudioSource and AudioListener with the TypeRegistry. Idempotent.
void RegisterAudioTypes();

}  // namespace vs
