#pragma once

#include "engine/core/Behaviour.h"

namespace vs {

// Pins its object to one height: it moves sideways freely but never up or down.
class HavadaKalma final : public Behaviour {
public:
    float yukseklik = 2.f;

    void Update() override;
};

}  // namespace vs
