#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vs {

// The string tables of one language: table name → entry key → text, as read from
// {"tables": {"MyStringTable": {"Score": "Score", ...}, "UI": {...}}}.
class StringTables final {
  public:
    using Table = std::map<std::string, std::string, std::less<>>;
    using TableMap = std::map<std::string, Table, std::less<>>;

    // Strict: anything but that shape (another top-level key, a non-string text, bad JSON) rejects the whole
    // file, and `error` gets one line naming the file and what is wrong.
    static std::optional<StringTables> LoadFile(const std::filesystem::path& file, std::string& error);
    static std::optional<StringTables> Parse(std::string_view json, std::string_view sourceName,
                                             std::string& error);

    // The text, or null when the table or the entry is absent. The pointer lives as long as this object.
    const std::string* Find(std::string_view table, std::string_view entry) const;

    const TableMap& Tables() const { return tables_; }

  private:
    TableMap tables_;
};

}  // namespace vs
