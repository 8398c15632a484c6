/*
 * Follows one launched projectile and turns a tap or a button press into a single use of its
 * ability. OnBirdLaunched arms it and OnBirdDead disarms it; in between, Update looks for a tap
 * each frame. Both inputs end in ActivateSpecialAbilities, and the used flag kept by the ability
 * itself decides whether it fires.
 */
#include "game/sling/TouchController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/sling/ISpecialAbility.h"

namespace vs {

void TouchController::Start() {
    if (!specialAbilityButton) {
        Log::Error("Special Ability Button referansı atanmamış!");
        return;
    }
    specialAbilityButton->onClick.AddListener([this] { ActivateSpecialAbilities(); });
    specialAbilityButton->interactable = false;
}

void TouchController::OnBirdLaunched(GameObject* bird) {
    launchedBird = bird;
    isBirdLaunched = true;
    isBirdDead = false;
    if (specialAbilityButton) {
        specialAbilityButton->interactable = true;
        Log::Info("Buton etkinleştirildi.");
    }
    Log::Info("Yeni kuş fırlatıldı: " + (bird ? bird->name : std::string()));
}

void TouchController::OnBirdDead() {
    launchedBird = nullptr;
    isBirdLaunched = false;
    isBirdDead = true;
    if (specialAbilityButton) {
        specialAbilityButton->interactable = false;
        Log::Info("Buton devre dışı bırakıldı.");
    }
    Log::Info("Kuş öldü, referans temizlendi.");
}

void TouchController::Update() {
    if (!isBirdLaunched || isBirdDead) return;
    // Polled while armed, so the button also greys out when the projectile is being destroyed
    // before OnBirdDead arrives.
    RefreshButton();
    // While a finger is down the mouse is not read, and a held finger counts only in its Began
    // frame.
    bool tap = Input::touchCount() > 0 ? Input::GetTouch(0).phase == TouchPhase::Began : Input::GetMouseButtonDown(0);
    // A tap on a control (pause, the ability button, an ad) is that control's; nothing fires while paused.
    if (tap && !EventSystem::PressTakenByControl() && Time::timeScale() > 0.f) ActivateSpecialAbilities();
}

void TouchController::ActivateSpecialAbilities() {
    if (!launchedBird) {
        Log::Warning("Fırlatılan kuş bulunamadı!");
        return;
    }
    auto* ability = launchedBird->GetComponent<ISpecialAbility>();
    // Nar does not check the flag itself, so without this test a second tap would spray again.
    if (ability && !ability->IsAbilityUsed()) ability->UseSpecialAbility();
    RefreshButton();
}

// The button greys out as soon as nothing is left to fire: no ability, a used one, or the vegetable gone.
void TouchController::RefreshButton() {
    if (!specialAbilityButton) return;
    auto* ability = launchedBird ? launchedBird->GetComponent<ISpecialAbility>() : nullptr;
    // Destruction can wait for the end of the frame, as with the tomato, so a non-null object may
    // already be on its way out.
    bool canFire = ability && !ability->IsAbilityUsed() && !launchedBird->isDestroying();
    specialAbilityButton->interactable = canFire;
}

}  // namespace vs
