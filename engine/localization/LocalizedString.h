#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vs {

// A reference to a localised text: table and entry are set from scene files, arguments by code
// (e.g. the seconds left, already formatted). A plain value; the text itself is looked up on each call,
// so it always follows the selected language. Main thread only, like the service it reads.
class LocalizedString final {
  public:
    LocalizedString() = default;
    LocalizedString(std::string tableName, std::string entryKey, std::vector<std::string> args = {})
        : table(std::move(tableName)), entry(std::move(entryKey)), arguments(std::move(args)) {}

    // The text in the selected language with {0}, {1}, ... replaced by `arguments`; "" when empty.
    std::string GetLocalizedString() const;

    // True when no entry is referenced, so callers can skip a label that was left unset in the scene.
    bool IsEmpty() const { return table.empty() || entry.empty(); }

    bool operator==(const LocalizedString&) const = default;

    std::string table;
    std::string entry;
    std::vector<std::string> arguments;
};

}  // namespace vs
