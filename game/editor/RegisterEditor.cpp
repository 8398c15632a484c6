/*
 * Makes the editor's component types known to the type registry under string names, along with the
 * fields and operations to be reached by name. A single call does all of it, one chain per type,
 * and each link pairs a string with a member pointer. The compiler checks the pointer but not the
 * string, so a misspelt name still builds.
 */
#include "game/editor/RegisterEditor.h"

#include "engine/content/TypeRegistry.h"
#include "engine/localization/LocalizedStringCodec.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/editor/EditorPaletteItem.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/MyLevelsPage.h"

namespace vs {

// Takes no arguments and may be called repeatedly: the first call fills the registry and later
// ones return at once.
void RegisterEditorTypes() {
    static bool done = false;
    if (done) return;
    // Set before the first registration, so even a call made while the chains below are running
    // would return early.
    done = true;
    // Bound as a reference so that the chains fill the shared registry itself and not a local
    // copy.
    auto& registry = TypeRegistry::Instance();

    // Fields come first, then operations, in one expression that ends at the last line's
    // semicolon, so a new member has to go in before it. Each string repeats its member's name;
    // renaming the member in C++ does not rename the string, and anything that looks up the old
    // name depends on it. An operation is named by a bare member pointer, so giving such a method
    // a second overload can make its line ambiguous until a cast picks one.
    registry.Register<LevelEditor>("LevelEditor")
        .Field("piecesRoot", &LevelEditor::piecesRoot)
        .Field("palette", &LevelEditor::palette)
        .Field("paletteContent", &LevelEditor::paletteContent)
        .Field("rotateHandle", &LevelEditor::rotateHandle)
        .Field("status", &LevelEditor::status)
        .Field("undoButton", &LevelEditor::undoButton)
        .Field("redoButton", &LevelEditor::redoButton)
        .Field("deleteButton", &LevelEditor::deleteButton)
        .Field("duplicateButton", &LevelEditor::duplicateButton)
        .Field("proveButton", &LevelEditor::proveButton)
        .Field("finishButton", &LevelEditor::finishButton)
        .Field("shareButton", &LevelEditor::shareButton)
        .Field("gridCheck", &LevelEditor::gridCheck)
        .Field("queueButtonIcon", &LevelEditor::queueButtonIcon)
        .Field("backdropPanel", &LevelEditor::backdropPanel)
        .Field("queuePanel", &LevelEditor::queuePanel)
        .Field("morePanel", &LevelEditor::morePanel)
        .Field("provePanel", &LevelEditor::provePanel)
        .Field("resultPanel", &LevelEditor::resultPanel)
        .Field("unsavedPanel", &LevelEditor::unsavedPanel)
        .Field("proveStage", &LevelEditor::proveStage)
        .Field("proveFill", &LevelEditor::proveFill)
        .Field("resultVerdict", &LevelEditor::resultVerdict)
        .Field("resultDetails", &LevelEditor::resultDetails)
        .Field("resultWatch", &LevelEditor::resultWatch)
        .Field("queueSlots", &LevelEditor::queueSlots)
        .Field("queueIcons", &LevelEditor::queueIcons)
        .Field("worldButtons", &LevelEditor::worldButtons)
        .Field("sky", &LevelEditor::sky)
        .Field("groundDeep", &LevelEditor::groundDeep)
        .Field("hillsFar", &LevelEditor::hillsFar)
        .Field("hillsNear", &LevelEditor::hillsNear)
        .Field("groundTiles", &LevelEditor::groundTiles)
        .Op("Back", &LevelEditor::Back)
        .Op("SaveAndLeave", &LevelEditor::SaveAndLeave)
        .Op("LeaveWithoutSaving", &LevelEditor::LeaveWithoutSaving)
        .Op("Undo", &LevelEditor::Undo)
        .Op("Redo", &LevelEditor::Redo)
        .Op("ToggleGrid", &LevelEditor::ToggleGrid)
        .Op("DeleteSelected", &LevelEditor::DeleteSelected)
        .Op("DuplicateSelected", &LevelEditor::DuplicateSelected)
        .Op("Save", &LevelEditor::Save)
        .Op("Play", &LevelEditor::Play)
        .Op("Prove", &LevelEditor::Prove)
        .Op("CancelProve", &LevelEditor::CancelProve)
        .Op("WatchReplay", &LevelEditor::WatchReplay)
        .Op("Finish", &LevelEditor::Finish)
        .Op("OpenBackdrop", &LevelEditor::OpenBackdrop)
        .Op("OpenQueue", &LevelEditor::OpenQueue)
        .Op("OpenMore", &LevelEditor::OpenMore)
        .Op("ClosePanels", &LevelEditor::ClosePanels)
        .Op("SetWorld", &LevelEditor::SetWorld)
        .Op("AddVegetable", &LevelEditor::AddVegetable)
        .Op("RemoveVegetable", &LevelEditor::RemoveVegetable)
        .Op("ScrollPalette", &LevelEditor::ScrollPalette)
        .Op("Export", &LevelEditor::Export)
        .Op("Import", &LevelEditor::Import)
        .Op("Share", &LevelEditor::Share);

    // Registered by name alone: no field or operation of this type is offered here.
    registry.Register<EditorPaletteItem>("EditorPaletteItem");

    // The page's public data members are all listed, while its cached list, page number and
    // pending deletion stay out because the page fills them itself. rows, rowNames and rowFinished
    // belong together by index, and the length of rows sets how many levels a page holds. The row
    // operations take an int counted from zero: with 4 rows, PlayRow expects 0 to 3 and ignores
    // other values. Start and the static OpenOnArrival are not offered as operations, so a new
    // handler that should be reachable by name needs its own line here.
    registry.Register<MyLevelsPage>("MyLevelsPage")
        .Field("panel", &MyLevelsPage::panel)
        .Field("deleteConfirm", &MyLevelsPage::deleteConfirm)
        .Field("rows", &MyLevelsPage::rows)
        .Field("rowNames", &MyLevelsPage::rowNames)
        .Field("rowFinished", &MyLevelsPage::rowFinished)
        .Field("previousButton", &MyLevelsPage::previousButton)
        .Field("nextButton", &MyLevelsPage::nextButton)
        .Field("pageText", &MyLevelsPage::pageText)
        .Field("pageLocalizedString", &MyLevelsPage::pageLocalizedString)
        .Field("emptyText", &MyLevelsPage::emptyText)
        .Field("status", &MyLevelsPage::status)
        .Op("Open", &MyLevelsPage::Open)
        .Op("Close", &MyLevelsPage::Close)
        .Op("NextPage", &MyLevelsPage::NextPage)
        .Op("PreviousPage", &MyLevelsPage::PreviousPage)
        .Op("PlayRow", &MyLevelsPage::PlayRow)
        .Op("EditRow", &MyLevelsPage::EditRow)
        .Op("ExportRow", &MyLevelsPage::ExportRow)
        .Op("DeleteRow", &MyLevelsPage::DeleteRow)
        .Op("ConfirmDelete", &MyLevelsPage::ConfirmDelete)
        .Op("CancelDelete", &MyLevelsPage::CancelDelete)
        .Op("Import", &MyLevelsPage::Import);
}

}  // namespace vs
