/*
 * Shows the player's saved levels as pages of rows and carries out what the buttons on each row
 * ask for. Reload fetches the list from the store and Show lays the current page onto the rows.
 * The row handlers go through At, which turns a row number into an entry of that cached list. Play
 * and edit read the level's text afresh before they leave the page, while delete and import change
 * the store and then reload. An import can also end in a later frame, which Update picks up.
 */
#include "game/editor/MyLevelsPage.h"

#include <algorithm>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/editor/CustomLevelPlay.h"
#include "game/editor/EditorLevel.h"
#include "game/editor/EditorSession.h"
#include "game/editor/LevelFiles.h"
#include "game/menu/MenuText.h"

namespace vs {

namespace {

// Kept outside the page object, so a request can be made before the page that answers it exists;
// Start uses it up.
thread_local bool openOnArrival = false;

std::string Ui(const char* entry, const std::vector<std::string>& args = {}) {
    return Localization::Instance().Get("UI", entry, args);
}

// Rounds up: 7 levels at 3 a page give (7 + 2) / 3 = 3 pages. No levels, or no rows to divide by,
// still give 1, so pages - 1 is a valid upper bound for the clamp in Show.
int PageCount(size_t levels, size_t perPage) {
    return perPage == 0 ? 1 : std::max<int>(1, static_cast<int>((levels + perPage - 1) / perPage));
}

}  // namespace

void MyLevelsPage::OpenOnArrival() { openOnArrival = true; }

void MyLevelsPage::Start() {
    CustomLevelPlay::Origin origin{};
    // origin is compared only after TakeReturn has said yes. The call comes before the test of
    // openOnArrival, so it is made on every start.
    const bool back = CustomLevelPlay::TakeReturn(&origin) && origin == CustomLevelPlay::Origin::MyLevels;
    if (back || openOnArrival) Open();
    openOnArrival = false;
}

void MyLevelsPage::Open() {
    Reload();
    Say("");
    if (panel) panel->SetActive(true);
}

void MyLevelsPage::Close() {
    if (deleteConfirm) deleteConfirm->SetActive(false);
    if (panel) panel->SetActive(false);
}

void MyLevelsPage::Reload() {
    levels_ = MyLevels::ForGame().List(world());
    Show();
}

// Every change of list or page ends here, and the clamp lets the callers be careless with page_.
// With 3 rows, deleting the last of 7 levels while page_ is 2 leaves 2 pages, and page_ becomes 1.
void MyLevelsPage::Show() {
    const int pages = PageCount(levels_.size(), rows.size());
    page_ = std::clamp(page_, 0, pages - 1);
    for (size_t r = 0; r < rows.size(); ++r) {
        const MyLevelInfo* info = At(static_cast<int>(r));
        if (rows[r]) rows[r]->SetActive(info != nullptr);
        if (!info) continue;
        // rowNames and rowFinished may be shorter than rows, hence the bounds checks. A level
        // without a name shows its id.
        if (r < rowNames.size() && rowNames[r]) rowNames[r]->text = info->name.empty() ? info->id : info->name;
        if (r < rowFinished.size() && rowFinished[r]) rowFinished[r]->SetActive(info->finished);
    }
    if (emptyText) emptyText->SetActive(levels_.empty());
    if (previousButton) previousButton->gameObject()->SetActive(page_ > 0);
    if (nextButton) nextButton->gameObject()->SetActive(page_ < pages - 1);
    if (pageText) {
        pageText->gameObject()->SetActive(pages > 1);
        pageText->text = LocalizedOr(pageLocalizedString, "{0} / {1}", {std::to_string(page_ + 1), std::to_string(pages)});
    }
}

// With 3 rows on page_ 1, row 2 is entry 1 * 3 + 2 = 5. The pointer goes into levels_, so it must
// not be used after Reload; null means the row has no level.
const MyLevelInfo* MyLevelsPage::At(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) return nullptr;
    const size_t i = static_cast<size_t>(page_) * rows.size() + static_cast<size_t>(row);
    return i < levels_.size() ? &levels_[i] : nullptr;
}

void MyLevelsPage::Say(const std::string& text) {
    if (status) status->text = text;
}

// page_ may run one past the end here, or below 0 in PreviousPage, until Show clamps it.
void MyLevelsPage::NextPage() {
    ++page_;
    Show();
}

void MyLevelsPage::PreviousPage() {
    --page_;
    Show();
}

void MyLevelsPage::PlayRow(int row) {
    const MyLevelInfo* info = At(row);
    if (!info) return;
    std::string error;
    auto text = MyLevels::ForGame().Load(info->id, &error);
    if (!text) {
        Log::Warning("Level " + info->id + " could not be read: " + error);
        // The entry was out of step with the store, so the list is read again. This replaces
        // levels_ and ends the life of info, so the warning is built first.
        Reload();
        return;
    }
    CustomLevelPlay::Start(world(), info->id, *text, CustomLevelPlay::Origin::MyLevels);
}

void MyLevelsPage::EditRow(int row) {
    const MyLevelInfo* info = At(row);
    if (!info) return;
    std::string error;
    auto text = MyLevels::ForGame().Load(info->id, &error);
    // Both steps write to the same error, so the warning below gives the reason of whichever
    // failed.
    auto doc = text ? EditorLevel::FromSceneText(world(), *text, &error) : std::nullopt;
    if (!doc) {
        Log::Warning("Level " + info->id + " cannot be edited: " + error);
        Reload();
        return;
    }
    // The session receives the document before the editor's scene is requested, so it is in place
    // when that scene loads.
    EditorSession::Open(info->id, std::move(*doc));
    world().scenes().LoadScene(CustomLevelPlay::kEditorScene);
}

void MyLevelsPage::ExportRow(int row) {
    const MyLevelInfo* info = At(row);
    if (!info) return;
    std::string error;
    auto where = ExportLevel(info->id, &error);
    if (!where) {
        Log::Warning("Level " + info->id + " could not be exported: " + error);
        Say(Ui("SaveFailed"));
        return;
    }
    Say(Ui("ExportedTo", {*where}));
}

void MyLevelsPage::DeleteRow(int row) {
    const MyLevelInfo* info = At(row);
    if (!info) return;
    // The id is kept rather than the row or the pointer, because a page change or a Reload before
    // the answer would make those mean another level.
    pendingDelete_ = info->id;
    if (deleteConfirm) deleteConfirm->SetActive(true);
}

// Clearing the id makes a second confirmation do nothing. The list is reloaded even when the
// deletion fails, so the rows show what the store still holds.
void MyLevelsPage::ConfirmDelete() {
    if (deleteConfirm) deleteConfirm->SetActive(false);
    if (pendingDelete_.empty()) return;
    std::string error;
    if (!MyLevels::ForGame().Delete(pendingDelete_, &error)) Log::Warning("Level " + pendingDelete_ + " could not be deleted: " + error);
    pendingDelete_.clear();
    Reload();
}

void MyLevelsPage::CancelDelete() {
    pendingDelete_.clear();
    if (deleteConfirm) deleteConfirm->SetActive(false);
}

void MyLevelsPage::Import() {
    std::string id;
    const int taken = BeginImport(world(), &id);
    // Below zero there is no result yet, and Update reports it later; zero is a failure, and above
    // zero something was imported.
    if (taken < 0) return;  // the browser's file chooser: the file comes in a later frame
    Reload();
    Say(taken > 0 ? Ui("Imported") : Ui("ImportFailed", {ImportFolder().string()}));
}

// False with an empty error means there is nothing to report this frame, so the status text stays
// as it was.
void MyLevelsPage::Update() {
    std::string error;
    if (TakePickedLevel(world(), &error)) {
        Reload();
        Say(Ui("Imported"));
    } else if (!error.empty()) {
        Log::Warning("The chosen file is no level: " + error);
        Say(Ui("ImportFailed", {"?"}));
    }
}

}  // namespace vs
