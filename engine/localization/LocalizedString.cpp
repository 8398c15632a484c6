#include "engine/localization/LocalizedString.h"

#include "engine/localization/Localization.h"

namespace vs {

// An unset string is not a missing text: it stays silent instead of warning about an empty key.
std::string LocalizedString::GetLocalizedString() const {
    if (IsEmpty()) return {};
    return Localization::Instance().Get(table, entry, arguments);
}

}  // namespace vs
