#pragma once

#include "engine/content/FieldCodec.h"

namespace vs {

// Shape of a tween's progress over time. Unset means "the library default" (OutQuad), so a tween that never
// had an ease set and one set to Unset behave the same.
enum class Ease {
    Unset,
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1]; exactly 0 at t <= 0 and exactly 1 at t >= 1, so every tween lands on its
// end value. Back eases leave [0, 1] in between (overshoot constant 1.70158).
float EaseValue(Ease ease, float t);

VS_ENUM_NAMES(Ease, {{"Unset", Ease::Unset},
                     {"Linear", Ease::Linear},
                     {"InQuad", Ease::InQuad},
                     {"OutQuad", Ease::OutQuad},
                     {"InOutQuad", Ease::InOutQuad},
                     {"InBack", Ease::InBack},
                     {"OutBack", Ease::OutBack},
                     {"InOutBack", Ease::InOutBack},
                     {"InBounce", Ease::InBounce},
                     {"OutBounce", Ease::OutBounce},
                     {"InOutBounce", Ease::InOutBounce}});

}  // namespace vs
