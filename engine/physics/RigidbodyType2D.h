#pragma once

namespace vs {

// How a Rigidbody2D moves. Scene files name these "Dynamic", "Kinematic" and "Static".
enum class RigidbodyType2D {
    Dynamic,    // moved by gravity, forces and contacts
    Kinematic,  // moved only by its velocity; pushes dynamic bodies, is never pushed
    Static,     // never moves on its own
};

}  // namespace vs
