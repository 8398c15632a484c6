#include "engine/localization/StringTables.h"

#include <nlohmann/json.hpp>

#include "engine/content/JsonFile.h"

namespace vs {

// Reads the whole file first so that a missing file and a malformed one give distinct messages.
// Reads the whole file first so that a missing file and a malformed one give distinct messages.
std::optional<StringTables> StringTables::LoadFile(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (ReadFileCapped(file, text, error) != FileReadStatus::Ok) return std::nullopt;
    return Parse(text, file.string(), error);
}

// Validates the shape as it copies, so a half-valid file never leaves half its tables behind.
std::optional<StringTables> StringTables::Parse(std::string_view json, std::string_view sourceName,
                                                std::string& error) {
    const std::string source(sourceName);
    nlohmann::json root;
    std::string problem;
    if (!ParseJsonStrict(json, source, root, problem)) {
        // The message carries the line and column, which is what whoever edits the table needs.
        error = source + ": not valid JSON (" + problem.substr(source.size() + 2) + ")";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = source + ": the top level must be an object with \"tables\"";
        return std::nullopt;
    }
    for (const auto& [key, value] : root.items()) {
        if (key != "tables") {
            error = source + ": unknown top-level key \"" + ClipForMessage(key) + "\"";
            return std::nullopt;
        }
    }
    const auto tablesIt = root.find("tables");
    if (tablesIt == root.end() || !tablesIt->is_object()) {
        error = source + ": \"tables\" must be an object of tables";
        return std::nullopt;
    }
    StringTables result;
    for (const auto& [tableName, table] : tablesIt->items()) {
        if (!table.is_object()) {
            error = source + ": table \"" + ClipForMessage(tableName) + "\" must be an object of entries";
            return std::nullopt;
        }
        Table& entries = result.tables_[tableName];
        for (const auto& [entryKey, text] : table.items()) {
            if (!text.is_string()) {
                error = source + ": entry \"" + ClipForMessage(tableName) + "/" + ClipForMessage(entryKey) +
                        "\" must be a string";
                return std::nullopt;
            }
            entries.emplace(entryKey, text.get<std::string>());
        }
    }
    return result;
}

const std::string* StringTables::Find(std::string_view table, std::string_view entry) const {
    const auto tableIt = tables_.find(table);
    if (tableIt == tables_.end()) return nullptr;
    const auto entryIt = tableIt->second.find(entry);
    return entryIt == tableIt->second.end() ? nullptr : &entryIt->second;
}

}  // namespace vs
