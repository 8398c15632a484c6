#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedString.h"

namespace vs {

class Button;
class Text;

// Shows the level selection one page of buttons at a time, so it holds any number of levels. It opens on
// the page of the highest unlocked level ("levelReached", levelsPerPage levels a page). Main thread only.
class LevelPages final : public Behaviour {
  public:
    std::vector<Ref<GameObject>> pages;
    int levelsPerPage = 10;
    Ref<Button> previousButton;
    Ref<Button> nextButton;
    // "{0} / {1}": the page on show and the number of pages.
    Ref<Text> pageText;
    LocalizedString pageLocalizedString;

    void Start() override;
    void OnDestroy() override;

    void NextPage();
    void PreviousPage();
    void ShowPage(int page);

    int currentPage() const { return current_; }

  private:
    void RefreshPageText();

    int current_ = 0;
    Localization::SubscriptionId languageSubscription_ = 0;
};

}  // namespace vs
