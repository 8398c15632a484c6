#include "game/menu/ClearPlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Button.h"

namespace vs {

void ClearPlayerPrefs::Start() {
    if (!clearButton) return;
    Ref<ClearPlayerPrefs> self = this;
    clearButton->onClick.AddListener([self] {
        if (self) self->ClearAllPrefs();
    });
}

// Saved at once: an erase that a later crash could undo would bring the old progress back.
void ClearPlayerPrefs::ClearAllPrefs() {
    SaveStore& store = SaveStore::Instance();
    store.DeleteAll();
    store.Save();
    Log::Info("Tüm kayıtlı veriler silindi.");
}

}  // namespace vs
