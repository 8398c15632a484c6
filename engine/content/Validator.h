#pragma once

#include <string>
#include <vector>

namespace vs {

class World;

// Loads every scene of the build list and of scenes/, and every template, without waking anything;
// returns one line per problem (empty when all is well).
std::vector<std::string> ValidateAssets(World& world);

}  // namespace vs
