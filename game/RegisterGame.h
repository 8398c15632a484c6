#pragma once

namespace vs {

// Registers every game type with the TypeRegistry. Idempotent.
void RegisterGameTypes();

}  // namespace vs
