/*
 * Validates the translation tables in the source tree and the parser that reads them. English is
 * the reference: every other table is compared with it in both directions, entry by entry,
 * including the placeholders used. Further tests ask the service itself for the shipped languages
 * and feed the parser broken input to pin down its error messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "engine/localization/LanguageType.h"
#include "engine/localization/Localization.h"
#include "engine/localization/StringTables.h"

namespace vs {
namespace {

// The shipped tables, checked against English: a key or placeholder missing in one language is a
// translation gap that would otherwise only show as an English word in a German menu.

std::filesystem::path ShippedFile(LanguageType language) {
    // The file name is built from LanguageName(), so renaming a language there means renaming its
    // table file too.
    return std::filesystem::path(VS_SOURCE_ASSETS) / "localization" /
           (std::string(LanguageName(language)) + ".json");
}

// A table that fails to load is recorded as a failure and replaced by an empty one, so the caller
// can go on with the remaining languages.
StringTables LoadShipped(LanguageType language) {
    std::string error;
    auto tables = StringTables::LoadFile(ShippedFile(language), error);
    EXPECT_TRUE(tables.has_value()) << error;
    return tables ? *tables : StringTables{};
}

// Returns a set, so neither order nor repetition counts: "{0}: {1}" and "{1} ({0})" both give {0}
// and {1}. Translators may reorder arguments but not drop or add one.
std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{[0-9]+\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it) {
        found.insert(it->str());
    }
    return found;
}

TEST(StringTableFiles, EveryLanguageHasExactlyTheEnglishEntriesWithTheSamePlaceholders) {
    const StringTables english = LoadShipped(LanguageType::English);
    // Stops here if English did not load, since loops over an empty reference would find nothing
    // to compare.
    ASSERT_NE(english.Find("MyStringTable", "Score"), nullptr);
    for (LanguageType language : kAllLanguages) {
        SCOPED_TRACE(std::string(LanguageName(language)));
        const StringTables tables = LoadShipped(language);
        for (const auto& [tableName, entries] : english.Tables()) {
            for (const auto& [key, englishText] : entries) {
                const std::string* text = tables.Find(tableName, key);
                // Records the gap and moves on, so one run lists all missing entries and the null
                // pointer is never dereferenced below.
                if (text == nullptr) {
                    ADD_FAILURE() << "missing " << tableName << "/" << key;
                    continue;
                }
                EXPECT_FALSE(text->empty()) << tableName << "/" << key;
                EXPECT_EQ(Placeholders(*text), Placeholders(englishText))
                    << tableName << "/" << key << ": " << *text;
            }
        }
        // The opposite direction: finds entries left over or misspelled in a translation, which
        // the loop over the English keys cannot see.
        for (const auto& [tableName, entries] : tables.Tables()) {
            for (const auto& [key, text] : entries) {
                EXPECT_NE(english.Find(tableName, key), nullptr)
                    << "not in English: " << tableName << "/" << key;
            }
        }
    }
}

TEST(StringTableFiles, TheServiceOffersAllEightShippedLanguages) {
    // Drops any folder or language an earlier test in the same process may have set; the reset at
    // the end does the same for later ones.
    Localization::ResetForTesting();
    const std::vector<LanguageType> all(kAllLanguages.begin(), kAllLanguages.end());
    // Compares the order too: languages are offered in the order of kAllLanguages.
    EXPECT_EQ(Localization::Instance().AvailableLanguages(), all);
    EXPECT_EQ(Localization::Instance().GetIn(LanguageType::Russian, "UI", "LevelNumber", {"7"}), "Уровень 7");
    EXPECT_EQ(Localization::Instance().GetIn(LanguageType::Chinese, "MyStringTable", "HighScore"), "最高分");
    Localization::ResetForTesting();
}

TEST(StringTableFiles, ParserRejectsFilesThatAreNotTables) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Messages are compared in full. The second case has both an unknown key and no "tables"; the
    // unknown key is the one reported.
    const std::vector<Case> cases = {
        {R"({"tables": {"UI": {"Play": "Play"}}, "extra": 1})", "t.json: unknown top-level key \"extra\""},
        {R"({"UI": {"Play": "Play"}})", "t.json: unknown top-level key \"UI\""},
        {R"({})", "t.json: \"tables\" must be an object of tables"},
        {R"({"tables": {"UI": ["Play"]}})", "t.json: table \"UI\" must be an object of entries"},
        {R"({"tables": {"UI": {"Play": null}}})", "t.json: entry \"UI/Play\" must be a string"},
        {R"(["tables"])", "t.json: the top level must be an object with \"tables\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(StringTables::Parse(c.json, "t.json", error).has_value()) << c.json;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    EXPECT_FALSE(
        StringTables::Parse("{\"tables\": {\n  \"UI\": {\"Play\": }}}", "t.json", error).has_value());
    EXPECT_NE(error.find("t.json: not valid JSON"), std::string::npos) << error;
    EXPECT_NE(error.find("line 2"), std::string::npos)
        << error;  // the position helps whoever edits the table

    // What used to throw past the loader and end the game at start.
    for (const char* damaged : {R"({"tables": {"UI": {"Play": 1e400}}})", R"({"tables": {"UI": {"Play": "a", "Play": "b"}}})"}) {
        // Cleared so that the message from the previous input cannot satisfy the check. 1e400 is
        // beyond the range of a double (about 1.8e308), and the other input repeats a key; both
        // must come back as an ordinary parse error.
        error.clear();
        EXPECT_FALSE(StringTables::Parse(damaged, "t.json", error).has_value()) << damaged;
        EXPECT_NE(error.find("t.json: not valid JSON"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace vs
