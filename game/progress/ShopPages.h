#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vs {

// The shop's vegetable tabs: one page of upgrade cards per vegetable, one shown at a time, its tab drawn
// a little larger. Main thread only.
class ShopPages final : public Behaviour {
public:
    std::vector<Ref<GameObject>> pages;
    std::vector<Ref<GameObject>> tabs;
    float selectedTabScale = 1.15f;

    void Start() override;
    // Shows page `index` (0-based) and hides the others; an index out of range is logged and ignored.
    void ShowPage(int index);
    int shown() const { return shown_; }
    // The shop's way out: back to the level whose pause menu opened it (started again, as the pause menu's
    // free restart would), else to the main menu.
    void Leave();

private:
    int shown_ = -1;
};

}  // namespace vs
