#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedString.h"
#include "game/editor/MyLevels.h"

namespace vs {

class Button;
class Text;

// "My levels" in the level selection: the player's own levels, a page of rows at a time, each with its
// name, a mark when it is finished, and play (free), edit, export and delete (asked first). Main thread only.
class MyLevelsPage final : public Behaviour {
  public:
    Ref<GameObject> panel;
    Ref<GameObject> deleteConfirm;
    std::vector<Ref<GameObject>> rows;
    std::vector<Ref<Text>> rowNames;
    std::vector<Ref<GameObject>> rowFinished;
    Ref<Button> previousButton, nextButton;
    Ref<Text> pageText;
    LocalizedString pageLocalizedString;
    Ref<GameObject> emptyText;
    Ref<Text> status;

    void Start() override;

    void Open();
    void Close();
    void NextPage();
    void PreviousPage();
    void PlayRow(int row);
    void EditRow(int row);
    void ExportRow(int row);
    void DeleteRow(int row);
    void ConfirmDelete();
    void CancelDelete();
    void Import();

    // The next start of the level selection opens this page (the editor's Back, a level's way out).
    static void OpenOnArrival();

    const std::vector<MyLevelInfo>& levels() const { return levels_; }
    int page() const { return page_; }

  private:
    void Update() override;
    void Reload();
    void Show();
    const MyLevelInfo* At(int row) const;
    void Say(const std::string& text);

    std::vector<MyLevelInfo> levels_;
    int page_ = 0;
    std::string pendingDelete_;
};

}  // namespace vs
