#pragma once

namespace vs {

// The vegetables' abilities and their small helper behaviours.
void RegisterAbilityTypes();

}  // namespace vs
