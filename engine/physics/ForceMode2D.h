#pragma once

namespace vs {

// How AddForce treats its vector.
enum class ForceMode2D {
    Force,    // newtons, integrated over the next step
    Impulse,  // newton-seconds, changes the velocity at once by impulse / mass
};

}  // namespace vs
