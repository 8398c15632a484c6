/*
 * Exercises the localisation service end to end: choosing a language, looking up text with
 * fallback to English, saving the choice and notifying listeners. The service is a process-wide
 * singleton, so the fixture gives it a temporary folder for each test and resets it before and
 * after. Lookups and choices go through that instance, and a second reset in mid-test stands for a
 * restart, after which just what reached the disk can survive. Log output is part of the contract:
 * captures are opened right before the calls whose lines they count. The last two tests need no
 * tables and run without the fixture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedString.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

// Parent folders are made first because an ofstream does not create them. The stream is a
// temporary, so it is flushed and closed by the end of the statement and the next read sees the
// whole text. An existing file is replaced.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so a comparison with expected text fails
// instead of throwing.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Tiny tables in a folder of their own: German lacks "OnlyEnglish", nobody has "Nope", Turkish ships none.
class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id plus suite and test name keep test processes running in parallel out of each
        // other's folders. Ids get reused, so leftovers under the same name are removed before the
        // tables are written.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("vs-loc-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        fs::remove_all(dir_);
        WriteFile(dir_ / "localization/English.json", R"({"tables": {
            "UI": {"Countdown": "Next level in {0}", "Caption": "{0}: {1}", "OnlyEnglish": "Only in English"},
            "MyStringTable": {"Score": "Score"}}})");
        // The custom raw-string delimiter is required: the caption ends in a parenthesis followed
        // by a quote, which would close a plain raw string there.
        WriteFile(dir_ / "localization/German.json", R"json({"tables": {
            "UI": {"Countdown": "Nächstes Level in {0}", "Caption": "{1} ({0})"},
            "MyStringTable": {"Score": "Punkte"}}})json");
        // The prefs folder does not exist yet, so the first save has to create it.
        settings_ = dir_ / "prefs/language.json";
        Fresh();
    }

    void TearDown() override {
        // Reset before the folder goes, so the shared service does not carry this test's state
        // into the next one.
        Localization::ResetForTesting();
        fs::remove_all(dir_);
    }

    // A new service as at the next start of the game, reading the same folders.
    void Fresh() {
        Localization::ResetForTesting();
        Localization::SetAssetFolder(dir_);
        Localization::SetSettingsFile(settings_);
    }

    // Fetched anew on each use instead of being kept in a member, because Fresh resets the service
    // in the middle of a test.
    Localization& L() { return Localization::Instance(); }

    fs::path dir_;
    fs::path settings_;
};

TEST_F(LocalizationTest, LocalizedStringSubstitutesArgumentsInTheSelectedLanguage) {
    LocalizedString countdown("UI", "Countdown", {"09"});
    LocalizedString caption("UI", "Caption", {"Score", "120"});
    EXPECT_EQ(countdown.GetLocalizedString(), "Next level in 09");
    EXPECT_EQ(caption.GetLocalizedString(), "Score: 120");

    // The same two objects are asked again after the switch: text is resolved at each call, not
    // when the string is built. The changed arguments below are picked up the same way.
    L().SetSelectedLanguage(LanguageType::German);
    EXPECT_EQ(countdown.GetLocalizedString(), "Nächstes Level in 09");
    EXPECT_EQ(caption.GetLocalizedString(), "120 (Score)");  // arguments go by index, not by order

    countdown.arguments = {"01"};
    EXPECT_EQ(countdown.GetLocalizedString(), "Nächstes Level in 01");
}

TEST_F(LocalizationTest, MissingEntryShowsItsKeyAndWarnsOncePerPair) {
    LogCapture cap;
    EXPECT_EQ(L().Get("UI", "Nope"), "Nope");
    EXPECT_EQ(L().Get("UI", "Nope"), "Nope");
    // A lookup through LocalizedString shares the once-per-pair record with direct calls, so this
    // third miss adds no line.
    EXPECT_EQ(LocalizedString("UI", "Nope").GetLocalizedString(), "Nope");
    EXPECT_EQ(cap.Count("Missing localised text \"UI/Nope\"; showing its key"), 1);

    // Another pair, and an unknown table, each get their own single line.
    EXPECT_EQ(L().Get("MyStringTable", "Nope"), "Nope");
    EXPECT_EQ(L().Get("NoSuchTable", "Score"), "Score");
    EXPECT_EQ(L().Get("NoSuchTable", "Score"), "Score");
    // Three warnings for six lookups: UI/Nope, MyStringTable/Nope and NoSuchTable/Score.
    EXPECT_EQ(cap.CountLevel(LogLevel::Warning), 3) << cap.Joined();
    EXPECT_EQ(cap.CountLevel(LogLevel::Error), 0) << cap.Joined();
}

TEST_F(LocalizationTest, EntryMissingInSelectedLanguageFallsBackToEnglish) {
    L().SetSelectedLanguage(LanguageType::German);
    LogCapture cap;
    EXPECT_EQ(L().Get("UI", "OnlyEnglish"), "Only in English");
    EXPECT_EQ(L().Get("MyStringTable", "Score"), "Punkte");
    // Turkish has no file at all: every lookup falls back, the unreadable file is reported once.
    EXPECT_EQ(L().GetIn(LanguageType::Turkish, "UI", "Countdown", {"05"}), "Next level in 05");
    // The result is "Score" although German is selected and has "Punkte": the fallback goes to
    // English, not to the selected language.
    EXPECT_EQ(L().GetIn(LanguageType::Turkish, "MyStringTable", "Score"), "Score");
    // Falling back successfully is not a missing text, so it must not warn.
    EXPECT_EQ(cap.CountLevel(LogLevel::Warning), 0) << cap.Joined();
    EXPECT_EQ(cap.CountLevel(LogLevel::Error), 1) << cap.Joined();
}

TEST_F(LocalizationTest, MalformedTableFileIsReportedOnceAndEnglishIsUsed) {
    WriteFile(dir_ / "localization/German.json", R"({"tables": {"UI": {"Countdown": 12}}})");
    // Starts over so that the rewritten German file is what gets read.
    Fresh();
    L().SetSelectedLanguage(LanguageType::German);
    LogCapture cap;
    EXPECT_EQ(L().Get("UI", "Countdown", {"03"}), "Next level in 03");
    EXPECT_EQ(L().Get("UI", "Countdown", {"02"}), "Next level in 02");
    // An assertion that stops the test, since the next check indexes the first line.
    ASSERT_EQ(cap.CountLevel(LogLevel::Error), 1) << cap.Joined();
    EXPECT_NE(cap.Lines()[0].text.find("German.json: entry \"UI/Countdown\" must be a string"),
              std::string::npos)
        << cap.Lines()[0].text;
}

TEST_F(LocalizationTest, LanguageChoicePersistsAcrossRuns) {
    EXPECT_EQ(L().SelectedLanguage(), LanguageType::English);
    EXPECT_FALSE(fs::exists(settings_));  // nothing chosen yet, nothing written

    L().SetSelectedLanguage(LanguageType::German);
    // The exact bytes are compared, so a change of indentation or of the final newline fails here.
    EXPECT_EQ(ReadFile(settings_), "{\n  \"language\": \"German\"\n}\n");
    EXPECT_FALSE(fs::exists(fs::path(settings_.string() + ".tmp")));

    Fresh();
    EXPECT_EQ(L().SelectedLanguage(), LanguageType::German);
    EXPECT_EQ(L().Get("MyStringTable", "Score"), "Punkte");
}

TEST_F(LocalizationTest, ExplicitChoiceOfTheSystemLanguageOutlivesAChangeOfIt) {
    Localization::SetSystemLocalesForTesting(std::vector<std::string>{"de_DE"});
    EXPECT_EQ(L().SelectedLanguage(), LanguageType::German);
    // German is already in force through the system locale, yet choosing it must still write the
    // file. Otherwise the fr_FR start below would give French.
    L().SetSelectedLanguage(LanguageType::German);

    Fresh();
    Localization::SetSystemLocalesForTesting(std::vector<std::string>{"fr_FR"});
    EXPECT_EQ(L().SelectedLanguage(), LanguageType::German);
}

TEST_F(LocalizationTest, FirstRunPicksTheSystemLanguageWhenItIsOneOfOurs) {
    struct Case {
        std::vector<std::string> locales;
        LanguageType expected;
    };
    // Matching ignores letter case, region and encoding suffix. The test folder has tables for
    // English and German alone, so results such as Portuguese show that the system choice does not
    // depend on a table file being there.
    const std::vector<Case> cases = {
        {{}, LanguageType::English},
        {{"de_DE"}, LanguageType::German},
        {{"ja_JP", "pt_BR"}, LanguageType::Portuguese},  // first of ours in preference order
        {{"zh-Hans"}, LanguageType::Chinese},
        {{"TR"}, LanguageType::Turkish},
        {{"ru_RU.UTF-8"}, LanguageType::Russian},
        {{"ja_JP", "ko"}, LanguageType::English},
        {{"C", "POSIX"}, LanguageType::English},
    };
    for (const Case& c : cases) {
        // Every case is a first run again: asking for the language writes no settings file, so
        // nothing carries over.
        Fresh();
        Localization::SetSystemLocalesForTesting(c.locales);
        EXPECT_EQ(L().SelectedLanguage(), c.expected) << (c.locales.empty() ? "(none)" : c.locales.front());
    }
}

TEST_F(LocalizationTest, DamagedSettingsFileFallsBackToTheSystemLanguage) {
    // Covers an empty file, broken JSON, a wrong root type, a wrong value type, a missing key, a
    // name in the wrong case and an unknown name.
    const std::vector<std::string> damaged = {
        "",
        "not json {",
        "[\"German\"]",
        "{\"language\": 5}",
        "{\"lang\": \"German\"}",
        "{\"language\": \"german\"}",
        "{\"language\": \"Klingon\"}",
    };
    for (const std::string& content : damaged) {
        // With a French system the fallback can be told apart from a plain default to English.
        for (const bool frenchSystem : {false, true}) {
            SCOPED_TRACE(content + (frenchSystem ? " / fr" : " / none"));
            // Written again on each pass, because the service moves the damaged file away when it
            // reads it.
            WriteFile(settings_, content);
            Fresh();
            Localization::SetSystemLocalesForTesting(frenchSystem ? std::vector<std::string>{"fr_FR"}
                                                                  : std::vector<std::string>{});
            LogCapture cap;
            EXPECT_EQ(L().SelectedLanguage(), frenchSystem ? LanguageType::French : LanguageType::English);
            EXPECT_EQ(L().Get("MyStringTable", "Score"), "Score");
            ASSERT_FALSE(cap.Lines().empty());
            // Only the first line is checked: the French passes have no table file, which may log
            // an error of its own after this one.
            EXPECT_EQ(cap.Lines()[0].level, LogLevel::Error);
            EXPECT_NE(cap.Lines()[0].text.find("is damaged"), std::string::npos) << cap.Lines()[0].text;
            // Kept aside like a damaged save, not left to be warned about on every start.
            EXPECT_FALSE(std::filesystem::exists(settings_)) << content;
            EXPECT_NE(cap.Lines()[0].text.find(".broken-"), std::string::npos) << cap.Lines()[0].text;
        }
    }
    // The next choice repairs the file.
    L().SetSelectedLanguage(LanguageType::German);
    Fresh();
    EXPECT_EQ(L().SelectedLanguage(), LanguageType::German);
}

TEST_F(LocalizationTest, UnwritableSettingsFileKeepsTheChoiceForThisRun) {
    // A regular file stands where the settings folder would have to be, so the save cannot
    // succeed.
    WriteFile(dir_ / "blocker", "a file where a folder should be");
    Localization::SetSettingsFile(dir_ / "blocker/language.json");
    LogCapture cap;
    L().SetSelectedLanguage(LanguageType::German);
    EXPECT_EQ(L().SelectedLanguage(), LanguageType::German);
    EXPECT_EQ(cap.CountLevel(LogLevel::Warning), 1) << cap.Joined();
}

// Each write has a temp file of its own: a leftover (or another game's) "language.json.tmp" once made every
// later choice fail to rename.
TEST_F(LocalizationTest, AChoiceIsSavedWhateverStandsAtTheOldTempName) {
    // A folder at that name cannot be opened or replaced as a file, so a save relying on this
    // fixed name would fail.
    fs::create_directories(dir_ / "prefs/language.json.tmp");
    LogCapture cap;
    L().SetSelectedLanguage(LanguageType::German);
    EXPECT_EQ(cap.CountLevel(LogLevel::Warning), 0) << cap.Joined();
    Fresh();
    EXPECT_EQ(L().SelectedLanguage(), LanguageType::German);
    // The planted folder may stay, but the save's own temp file must be gone.
    for (const auto& entry : fs::directory_iterator(dir_ / "prefs")) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "language.json" || name == "language.json.tmp") << "left behind: " << name;
    }
}

TEST_F(LocalizationTest, ListenersHearRealChangesUntilTheyUnsubscribe) {
    std::vector<LanguageType> first;
    std::vector<LanguageType> second;
    const auto a = L().SubscribeLanguageChanged([&](LanguageType l) { first.push_back(l); });
    // Declared before subscribing because the callback captures it by reference and needs the id
    // by the time it runs.
    Localization::SubscriptionId b = 0;
    b = L().SubscribeLanguageChanged([&](LanguageType l) {
        second.push_back(l);
        L().Unsubscribe(b);  // leaving from inside a notification is allowed
    });
    EXPECT_NE(a, b);

    L().SetSelectedLanguage(LanguageType::German);
    L().SetSelectedLanguage(LanguageType::German);  // no change, no call
    L().SetSelectedLanguage(LanguageType::English);
    // Three calls make two real changes; the second listener left during the first of them.
    EXPECT_EQ(first, (std::vector<LanguageType>{LanguageType::German, LanguageType::English}));
    EXPECT_EQ(second, (std::vector<LanguageType>{LanguageType::German}));

    L().Unsubscribe(a);
    L().SetSelectedLanguage(LanguageType::German);
    EXPECT_EQ(first.size(), 2u);
}

TEST_F(LocalizationTest, SelectByNameOnlyAcceptsAnAvailableLanguageNamedExactly) {
    EXPECT_EQ(L().AvailableLanguages(),
              (std::vector<LanguageType>{LanguageType::English, LanguageType::German}));
    // Turkish is a known language but has no table here, so it is refused like the misspelt names,
    // and a refusal leaves the selection alone.
    for (const char* name : {"Turkish", "german", "German ", "Deutsch", ""}) {
        EXPECT_FALSE(L().SelectLanguageByName(name)) << name;
        EXPECT_EQ(L().SelectedLanguage(), LanguageType::English) << name;
    }
    EXPECT_TRUE(L().SelectLanguageByName("German"));
    EXPECT_EQ(L().SelectedLanguage(), LanguageType::German);
}

TEST(LocalizationFormat, ReplacesIndexedPlaceholdersAndLeavesTheRest) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
        const char* expected;
    };
    // An index is parsed as a number, so "{00}" means argument 0. One with no matching argument,
    // or too large for 64 bits like the twenty nines, stays in the text as written.
    const std::vector<Case> cases = {
        {"{0}: {1}", {"Score", "-12"}, "Score: -12"},
        {"{1} {0} {1}", {"a", "b"}, "b a b"},
        {"{0}", {"{1}"}, "{1}"},  // an argument is not expanded again
        {"no placeholders", {"x"}, "no placeholders"},
        {"{0} and {2}", {"a"}, "a and {2}"},
        {"{}", {"a"}, "{}"},
        {"{x}", {"a"}, "{x}"},
        {"ends {", {"a"}, "ends {"},
        {"{0", {"a"}, "{0"},
        {"{99999999999999999999}", {"a"}, "{99999999999999999999}"},
        {"{00}", {"a"}, "a"},
        {"Уровень {0}", {"3"}, "Уровень 3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Localization::Format(c.text, c.args), c.expected) << c.text;
    }
}

TEST(LocalizedStringTest, EmptyStringStaysSilent) {
    Localization::ResetForTesting();
    LogCapture cap;
    EXPECT_TRUE(LocalizedString().IsEmpty());
    EXPECT_TRUE(LocalizedString("UI", "").IsEmpty());
    EXPECT_TRUE(LocalizedString("", "Score").IsEmpty());
    // Being empty depends on the two names, not on whether the entry exists: no table here defines
    // "Play".
    EXPECT_FALSE(LocalizedString("UI", "Play").IsEmpty());
    EXPECT_EQ(LocalizedString().GetLocalizedString(), "");
    // An empty string must return without a lookup, which would have logged a missing text.
    EXPECT_TRUE(cap.Lines().empty()) << cap.Joined();
}

}  // namespace
}  // namespace vs
