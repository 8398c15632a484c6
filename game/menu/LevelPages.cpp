/*
 * Shows one page of level buttons and hides the others. Page changes go through ShowPage, which
 * stores the current index, then updates the pages, the arrows and the page text. Start picks the
 * first page and subscribes to language changes, which rewrite only the text; OnDestroy ends that
 * subscription.
 */
#include "game/menu/LevelPages.h"

#include <algorithm>
#include <string>

#include "engine/save/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuText.h"
#include "game/progress/SavedProgress.h"

namespace vs {

void LevelPages::Start() {
    const int reached = StoredLevelReached();
    // Levels count from 1 and pages from 0: with 10 a page, level 10 gives 9 / 10 = 0 and level 11
    // gives 10 / 10 = 1. The max prevents a division by zero.
    ShowPage((reached - 1) / std::max(1, levelsPerPage));
    Ref<LevelPages> self = this;
    languageSubscription_ = Localization::Instance().SubscribeLanguageChanged([self](LanguageType) {
        if (self) self->RefreshPageText();
    });
}

void LevelPages::OnDestroy() {
    // An id of 0 means Start never subscribed.
    if (languageSubscription_ != 0) Localization::Instance().Unsubscribe(languageSubscription_);
}

void LevelPages::NextPage() { ShowPage(current_ + 1); }
void LevelPages::PreviousPage() { ShowPage(current_ - 1); }

// Clamped, so a reached level beyond the shipped ones opens the last page.
void LevelPages::ShowPage(int page) {
    const int count = static_cast<int>(pages.size());
    // The clamp below needs at least one page, as its upper bound would otherwise be -1.
    if (count == 0) return;
    current_ = std::clamp(page, 0, count - 1);
    for (int i = 0; i < count; ++i) {
        if (pages[static_cast<size_t>(i)]) pages[static_cast<size_t>(i)]->SetActive(i == current_);
    }
    if (previousButton) previousButton->gameObject()->SetActive(current_ > 0);
    if (nextButton) nextButton->gameObject()->SetActive(current_ < count - 1);
    if (pageText) pageText->gameObject()->SetActive(count > 1);  // "1 / 1" tells nobody anything
    RefreshPageText();
}

void LevelPages::RefreshPageText() {
    if (!pageText) return;
    pageText->text =
        LocalizedOr(pageLocalizedString, "{0} / {1}", {std::to_string(current_ + 1), std::to_string(pages.size())});
}

}  // namespace vs
