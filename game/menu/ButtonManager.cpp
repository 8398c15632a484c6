/*
 * Sets which menu buttons can be pressed from the stored level progress, and presents each new
 * unlock once. Start runs UpdateButtonStates, which hands the three lockable buttons to
 * CheckAndUnlockButton with their conditions. A bit mask in the save store separates an unlock
 * already presented from a new one.
 */
#include "game/menu/ButtonManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/save/SaveStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progress/SavedProgress.h"

namespace vs {

void ButtonManager::Start() { UpdateButtonStates(); }

void ButtonManager::UpdateButtonStates() {
    const int reached = StoredLevelReached();
    if (button1) button1->interactable = true;
    if (button2) button2->interactable = true;
    // The comparison is strict: a reached level of 4 keeps button 3 locked and 5 opens it.
    CheckAndUnlockButton(button3.get(), lockIcon3.get(), reached > 4, 3);
    CheckAndUnlockButton(button4.get(), lockIcon4.get(), reached > 9, 4);
    CheckAndUnlockButton(button5.get(), lockIcon5.get(), reached > 14, 5);
}

void ButtonManager::CheckAndUnlockButton(Button* button, Image* lockIcon, bool unlocked, int buttonNumber) {
    if (!button) return;
    button->interactable = unlocked;
    // Without a lock icon the button still unlocks, but nothing is animated or recorded.
    if (!lockIcon) return;
    GameObject* icon = lockIcon->gameObject();
    if (!unlocked) {
        icon->SetActive(true);
        // The unlock animation shrinks the icon to 0, so showing the lock again needs its full
        // size back.
        icon->transform()->SetLocalScale({1.f, 1.f, 1.f});
        return;
    }
    SaveStore& store = SaveStore::Instance();
    const int shown = store.GetInt(kShownUnlocksKey, 0);
    // Button 5 gives 1 << 2 = 4; with buttons 3 and 4 already shown (3), the stored mask becomes
    // 7.
    const int bit = 1 << (buttonNumber - 3);
    if (shown & bit) {
        icon->SetActive(false);
        return;
    }
    // Saved before the animation: quitting during it must not replay the unlock at the next start.
    store.SetInt(kShownUnlocksKey, shown | bit);
    store.Save();
    // The tween may finish after the icon is gone, so the callback holds a Ref and checks it.
    Ref<GameObject> iconRef = icon;
    Tweens::Scale(icon->transform(), 0.f, 0.3f).SetEase(Ease::InBack).OnComplete([iconRef] {
        if (iconRef) iconRef->SetActive(false);
    });
    button->transform()->SetLocalScale({0.f, 0.f, 0.f});
    Tweens::Scale(button->transform(), 1.f, unlockAnimDuration).SetEase(Ease::OutBack);
    if (unlockSound) unlockSound->Play();
}

}  // namespace vs
