/*
 * Chooses between a scene's own localized text and a plain fallback, then fills the placeholders
 * of the one chosen.
 */
#include "game/menu/MenuText.h"

#include "engine/localization/Localization.h"

namespace vs {

std::string LocalizedOr(const LocalizedString& localized, std::string_view fallback,
                        const std::vector<std::string>& arguments) {
    if (localized.IsEmpty()) return Localization::Format(fallback, arguments);
    // The copy keeps the caller's string unchanged; arguments already stored in it are replaced,
    // not extended.
    LocalizedString withArguments = localized;
    withArguments.arguments = arguments;
    return withArguments.GetLocalizedString();
}

}  // namespace vs
