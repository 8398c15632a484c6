#pragma once

#include "engine/content/FieldCodec.h"

namespace vs {

// How a looping tween starts its next loop: from the beginning again, or by playing backwards.
enum class LoopType { Restart, Yoyo };

VS_ENUM_NAMES(LoopType, {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}});

}  // namespace vs
