#pragma once

#include <string>
#include <vector>

namespace vs {

// Sorting layers by name, drawn back to front: "Background" < "Default" < "Foreground" < "UI". A name the
// scenes use that is not one of these is inserted just before "UI" the first time it is seen, so game
// layers stay under the interface. Process-wide, main thread only.
class SortingLayer final {
  public:
    // Position of the layer in the drawing order (0 = drawn first); registers an unknown name.
    static int Order(const std::string& name);
    static const std::vector<std::string>& Names();
    static void ResetForTesting();
};

}  // namespace vs
