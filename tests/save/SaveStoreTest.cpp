/*
 * Exercises the save store against real files and real processes: values are written, the store is
 * destroyed, reopened or its process killed, and what a new store reads back is compared with what
 * went in. The fixture gives each test an empty folder and a path in it where no file exists yet.
 * Loading happens in the store's constructor, so a log capture has to be opened before the store
 * whose load messages it should see. Forked children play the part of a second game or of one that
 * dies while saving. The after-write hook, the environment variables and the shared store are
 * process-wide, so the tests that change them put them back before they end.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/save/SaveStore.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

// Replaces whatever is at the path. The temporary stream closes at the end of the statement, so
// the bytes are in the file before a store opens it. Binary mode keeps NULs and line ends as
// given. The parent folder must exist, because a failed open is not reported.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Returns the bytes unchanged, so results can be compared exactly. A file that cannot be opened
// gives an empty string, the same as an empty file.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Appends with += because / would name a child of the file: save.json with n = 1 gives
// save.json.broken-1 in the same folder.
fs::path Broken(const fs::path& path, int n) {
    fs::path broken = path;
    broken += ".broken-" + std::to_string(n);
    return broken;
}

// Runs `body` in a forked child and returns its exit code, or -1 if it did not exit normally.
template <class Body>
int RunInChild(Body body) {
    // The child inherits a copy of the stdio buffers, so text still waiting in them could be
    // printed by both processes.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        Log::SetConsoleEnabled(false);
        // The body's locals, stores included, are destroyed when it returns. _exit then skips the
        // exit handlers and static destructors that belong to the parent's test run. Just the low
        // 8 bits of the result reach the parent, so bodies return small codes.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Sets or unsets an environment variable for one scope.
class EnvOverride final {
  public:
    EnvOverride(const char* name, const char* value) : name_(name) {
        // The value is copied because setenv may invalidate the pointer getenv returned. An empty
        // optional means the variable was unset, which is different from being set to an empty
        // string.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvOverride() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly while the other override is still
    // meant to hold.
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

  private:
    // Not owned: the name has to outlive the override, as the string literals passed here do.
    const char* name_;
    std::optional<std::string> old_;
};

// Names the folder after the process id and the test, so test processes running side by side do
// not share files.
class SaveStoreTest : public ::testing::Test {
  protected:
    // Counts the store's writes to disk through its after-write hook while it lives.
    struct WriteCounter {
        // Static because the hook captures nothing and has to reach the count without an object.
        // Two counters alive together would therefore share it, and the first one destroyed would
        // remove the hook for both.
        static inline int writes = 0;
        WriteCounter() {
            writes = 0;
            SaveStore::SetAfterWrite([] { ++writes; });
        }
        ~WriteCounter() { SaveStore::SetAfterWrite(nullptr); }
    };

    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = fs::temp_directory_path() / ("vs-save-" + std::to_string(getpid()) + "-" + name);
        // Clears what an earlier run with the same process id may have left, since an old save
        // would change what the first load sees.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = dir_ / "save.json";
    }
    void TearDown() override {
        // With an error code remove_all reports failure instead of throwing, so a cleanup problem
        // does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
    fs::path path_;
};

TEST_F(SaveStoreTest, ValuesSavedByAnotherProcessLoadBitForBit) {
    const std::vector<std::pair<std::string, int32_t>> ints = {
        {"Coins", 1234},
        {"coins", -7},  // keys are case-sensitive
        {"Level12_HighScore", std::numeric_limits<int32_t>::max()},
        {"Level1_CurrentScore", std::numeric_limits<int32_t>::min()},
        {"quote \" backslash \\ ü", 0},
    };
    // These are the values a text format loses most easily: JSON has no literal for infinity or
    // NaN, 0.1f has no exact decimal short form, and negative zero and the smallest subnormal can
    // collapse to plain zero.
    const std::vector<std::pair<std::string, float>> floats = {
        {"Tomato_Mass", 0.1f},
        {"tiny", 1e-38f},
        {"huge", 3.4028235e38f},
        {"negativeZero", -0.0f},
        {"smallestSubnormal", std::numeric_limits<float>::denorm_min()},
        {"whole", 3.f},
        {"nar_SpeedBoost", -2.f},
        {"infinity", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
    };

    // Writing in a child means the parent can get the values from nowhere but the file.
    const int exitCode = RunInChild([&] {
        SaveStore store(path_);
        for (const auto& [key, value] : ints) store.SetInt(key, value);
        for (const auto& [key, value] : floats) store.SetFloat(key, value);
        return store.Save() ? 0 : 1;
    });
    ASSERT_EQ(exitCode, 0);

    LogCapture cap;
    SaveStore loaded(path_);
    EXPECT_TRUE(cap.Lines().empty()) << cap.Joined();
    // The default 99 is none of the stored values, so a lost key fails the comparison instead of
    // passing by chance.
    for (const auto& [key, value] : ints) EXPECT_EQ(loaded.GetInt(key, 99), value) << key;
    for (const auto& [key, value] : floats) {
        // Compares bits because == cannot do the job: NaN is unequal to itself, while -0.f equals
        // 0.f.
        EXPECT_EQ(std::bit_cast<uint32_t>(loaded.GetFloat(key, 99.f)), std::bit_cast<uint32_t>(value)) << key;
    }
    EXPECT_FALSE(loaded.HasUnsavedChanges());
}

// Each generation writes its own number to all 200 keys. A file mixing two saves would then show
// keys that differ, and a lost save would show as a number going backwards.
TEST_F(SaveStoreTest, KilledWhileSavingLeavesOneWholeSave) {
    constexpr int kKeys = 200;
    const auto setGeneration = [](SaveStore& store, int generation) {
        for (int k = 0; k < kKeys; ++k) store.SetInt("key" + std::to_string(k), generation);
    };
    {
        // Generation 0 gives a kill that lands before the child's first save something whole to
        // leave behind. The scope ends this store before the first child opens the same path, as a
        // store held by another process would make the child's saves fail.
        SaveStore store(path_);
        setGeneration(store, 0);
        ASSERT_TRUE(store.Save());
    }

    // The fixed seed repeats the same delays, from 0 to 20 ms, in each run. Where in a save the
    // kill lands still depends on scheduling.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    int lastGeneration = 0;
    for (int round = 0; round < 30; ++round) {
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            Log::SetConsoleEnabled(false);
            SaveStore store(path_);
            // Has no end condition: the child leaves this loop through a failed save, with exit
            // code 1, or through the parent's SIGKILL.
            for (int generation = store.GetInt("key0") + 1;; ++generation) {
                setGeneration(store, generation);
                if (!store.Save()) _exit(1);
            }
        }
        usleep(static_cast<useconds_t>(delayMicros(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone before the file is opened, so that nothing is still
        // writing to it and its hold on the save has ended.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped on its own in round " << round;

        LogCapture cap;
        SaveStore store(path_);
        ASSERT_EQ(cap.CountLevel(LogLevel::Error), 0) << "round " << round << ": " << cap.Joined();
        const int generation = store.GetInt("key0", -1);
        // Equality is allowed because the kill may come before the round's first save finishes. If
        // the last round left 12, this one starts at 13 and may leave 12, 13 or 20, but 11 would
        // mean a finished save was undone.
        ASSERT_GE(generation, lastGeneration) << "a finished save was lost in round " << round;
        for (int k = 1; k < kKeys; ++k) {
            ASSERT_EQ(store.GetInt("key" + std::to_string(k), -1), generation)
                << "round " << round << ", key " << k;
        }
        lastGeneration = generation;
    }
    EXPECT_GT(lastGeneration, 0) << "no save finished in any round, so none was interrupted between saves";
    // A half-written file at the save path would have been moved aside by one of the loads above.
    EXPECT_FALSE(fs::exists(Broken(path_, 1)));
}

TEST_F(SaveStoreTest, DamagedFileIsMovedAsideAndStoreStartsEmpty) {
    std::string wholeSave;
    {
        SaveStore store(path_);
        store.SetInt("Coins", 5);
        store.SetFloat("Tomato_Mass", 3.5f);
        ASSERT_TRUE(store.Save());
        wholeSave = ReadFile(path_);
    }
    // The length is passed explicitly wherever this is used, since building a string from the bare
    // pointer would stop at the NUL inside. sizeof also counts the literal's closing NUL, hence
    // the - 1 there.
    static const char kGarbage[] = "\x89PNG\r\n\x1a\n\0\xff junk";  // binary, with a NUL inside
    // Builds a save that is well formed except for what the caller puts in, so a case fails for
    // its own defect and not for a missing header.
    const auto save = [](const std::string& ints, const std::string& floats, int version = 1) {
        return R"({"format": "veggie-sling-save", "version": )" + std::to_string(version) + R"(, "ints": {)" +
               ints + R"(}, "floats": {)" + floats + "}}";
    };
    // Several cases sit just past a limit. 4294967296 is 2^32 and would wrap to 0 in 32 bits; 1e39
    // fits a double but not a float, whose largest value is about 3.4e38; 1e400 overflows a double
    // too. The 5 MiB of leading spaces are legal JSON, so there the size alone is the reason to
    // refuse.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"garbage", std::string(kGarbage, sizeof(kGarbage) - 1)},
        {"truncated", wholeSave.substr(0, wholeSave.size() / 2)},
        {"empty", ""},
        {"int stored as a string", save(R"("Coins": "5")", "")},
        {"int stored as a float", save(R"("Coins": 5.5)", "")},
        {"int beyond 32 bits", save(R"("Coins": 4294967296)", "")},
        {"float stored as a bool", save(R"("Coins": 5)", R"("Tomato_Mass": true)")},
        {"float beyond float range", save(R"("Coins": 5)", R"("Tomato_Mass": 1e39)")},
        {"key of both types", save(R"("Coins": 5)", R"("Coins": 5.5)")},
        {"newer version", save(R"("Coins": 5)", "", 2)},
        {"foreign JSON object", R"({"Coins": 5, "Tomato_Mass": 3.5})"},
        {"key given twice", save(R"("Coins": 5, "Coins": 900)", "")},
        {"bytes after a NUL", save(R"("Coins": 5)", "") + std::string("\0{\"more\": 1}", 13)},
        {"number beyond a double", save(R"("Coins": 5)", R"("Tomato_Mass": 1e400)")},
        {"larger than any save", std::string(5 << 20, ' ') + save(R"("Coins": 5)", "")},
        {"JSON array", "[5, 3.5]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from an empty folder makes the moved file number 1 in each case; leftovers
        // would push it to 2, 3 and so on.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteFile(path_, c.content);

        LogCapture cap;
        SaveStore store(path_);
        // Stops here on any other count, because the next lines index the first entry.
        ASSERT_EQ(cap.Lines().size(), 1u) << cap.Joined();
        EXPECT_EQ(cap.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(cap.Lines()[0].text.find(Broken(path_, 1).string()), std::string::npos)
            << cap.Lines()[0].text;
        EXPECT_FALSE(fs::exists(path_));
        EXPECT_EQ(ReadFile(Broken(path_, 1)), c.content);
        EXPECT_FALSE(store.HasKey("Coins"));
        // The defaults differ from the 5 and 3.5 used in the damaged contents, so a value rescued
        // from a bad file would show.
        EXPECT_EQ(store.GetInt("Coins", 42), 42);
        EXPECT_EQ(store.GetFloat("Tomato_Mass", 2.f), 2.f);

        // A store that moved a damaged file aside stays usable: the path is free again, and a new
        // save there loads normally.
        store.SetInt("Coins", 3);
        ASSERT_TRUE(store.Save());
        SaveStore reloaded(path_);
        EXPECT_EQ(reloaded.GetInt("Coins"), 3);
        // Still the one line from the first load. Opening a second store on the same path in the
        // same process, while the first is alive, adds no message.
        EXPECT_EQ(cap.Lines().size(), 1u) << cap.Joined();
    }
}

// Only a file that was read and found broken goes aside: one that cannot be read stays untouched, and this run
// never writes over it.
TEST_F(SaveStoreTest, UnreadableFileIsReportedAndLeftAlone) {
    WriteFile(path_, R"({"format": "veggie-sling-save", "version": 1, "ints": {"Coins": 7}, "floats": {}})");
    const std::string before = ReadFile(path_);
    fs::permissions(path_, fs::perms::none);
    // Root can open a file that has no permission bits. The probe detects that, and the block is
    // skipped because the file would simply load.
    const bool rootReadsAnyway = std::ifstream(path_).good();
    if (!rootReadsAnyway) {
        LogCapture cap;
        SaveStore store(path_);
        EXPECT_EQ(cap.CountLevel(LogLevel::Error), 1) << cap.Joined();
        EXPECT_FALSE(store.loadProblem().empty());
        EXPECT_FALSE(fs::exists(Broken(path_, 1)));
        store.SetInt("Coins", 1);
        EXPECT_FALSE(store.Save());
        // Read permission has to return before the contents can be compared with the copy taken at
        // the start.
        fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(ReadFile(path_), before);
    }
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);

    // Not a regular file at all: a device is neither read forever nor replaced.
    LogCapture cap;
    // Reading this device never reaches an end, so the store has to look at the kind of file
    // before it reads.
    SaveStore device("/dev/zero");
    EXPECT_EQ(cap.CountLevel(LogLevel::Error), 1) << cap.Joined();
    EXPECT_NE(device.loadProblem().find("not a regular file"), std::string::npos) << device.loadProblem();
    device.SetInt("Coins", 1);
    EXPECT_FALSE(device.Save());
    EXPECT_TRUE(fs::is_character_file("/dev/zero"));
}

// A save reached through a symbolic link is written through it: the link stays a link.
TEST_F(SaveStoreTest, SymlinkedSaveIsWrittenThroughToItsTarget) {
    // The target's folder exists but the target does not, so the link dangles and the first save
    // has to create the file at its far end.
    const fs::path real = dir_ / "real" / "progress.json";
    fs::create_directories(real.parent_path());
    fs::create_symlink(real, path_);
    {
        SaveStore store(path_);
        store.SetInt("Coins", 11);
        ASSERT_TRUE(store.Save());
    }
    // symlink_status looks at the link itself, where status would follow it. A save that renamed a
    // new file over path_ would turn it into a regular file and fail here.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path_)));
    SaveStore reloaded(real);
    EXPECT_EQ(reloaded.GetInt("Coins"), 11);
    SaveStore throughLink(path_);
    EXPECT_EQ(throughLink.GetInt("Coins"), 11);
    EXPECT_TRUE(throughLink.loadProblem().empty());
}

TEST_F(SaveStoreTest, SecondDamagedFileDoesNotReplaceTheFirst) {
    WriteFile(path_, "first");
    SaveStore first(path_);
    // The first store has already moved its file away, so this creates a new one at the same path.
    // Number 1 is taken by then, and the second damaged file gets number 2.
    WriteFile(path_, "second");
    SaveStore second(path_);
    EXPECT_EQ(ReadFile(Broken(path_, 1)), "first");
    EXPECT_EQ(ReadFile(Broken(path_, 2)), "second");
}

TEST_F(SaveStoreTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
    // Two levels of folders are missing, so the save below also has to create them.
    const fs::path path = dir_ / "not" / "yet" / "save.json";
    LogCapture cap;
    SaveStore store(path);
    EXPECT_TRUE(cap.Lines().empty()) << cap.Joined();
    EXPECT_FALSE(store.HasKey("levelReached"));
    EXPECT_EQ(store.GetInt("levelReached", 1), 1);
    EXPECT_EQ(store.GetFloat("nar_SpeedBoost", -2.f), -2.f);

    store.SetInt("levelReached", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SaveStore(path).GetInt("levelReached"), 2);
    EXPECT_TRUE(cap.Lines().empty()) << cap.Joined();
}

TEST_F(SaveStoreTest, SaveWritesOnlyWhenSomethingChanged) {
    SaveStore store(path_);
    // Saving with nothing changed counts as success, yet creates no file.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(path_));

    store.SetInt("Coins", 5);
    store.SetFloat("Tomato_Mass", 0.f);
    ASSERT_TRUE(store.Save());
    // Removing the file turns it into a probe: if setting the same values again marked the store
    // as changed, the next save would bring the file back.
    fs::remove(path_);
    store.SetInt("Coins", 5);
    store.SetFloat("Tomato_Mass", 0.f);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(path_)) << "rewrote an unchanged store";

    // -0.f == 0.f is true, so the store has to compare bits to notice this change. The default of
    // 1.f below makes a missing key visible as well.
    store.SetFloat("Tomato_Mass", -0.f);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(std::bit_cast<uint32_t>(SaveStore(path_).GetFloat("Tomato_Mass", 1.f)),
              std::bit_cast<uint32_t>(-0.f));
}

TEST_F(SaveStoreTest, FailedSaveKeepsWritesPendingForTheNextSave) {
    // A regular file where a folder is needed makes the save fail even for root, which permission
    // bits would not.
    const fs::path blocker = dir_ / "folder";
    WriteFile(blocker, "a file where the save folder should be");
    const fs::path path = blocker / "save.json";
    SaveStore store(path);
    store.SetInt("Coins", 8);

    LogCapture cap;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(cap.CountLevel(LogLevel::Error), 1) << cap.Joined();
    EXPECT_TRUE(store.HasUnsavedChanges());

    fs::remove(blocker);
    // No value is set again in between: the 8 from before the failure is still pending and reaches
    // the disk now.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SaveStore(path).GetInt("Coins"), 8);
}

// The browser build flushes its save folder from this hook: it must follow every change on disk, and only those.
TEST_F(SaveStoreTest, AfterWriteHookFollowsEachChangeOnDisk) {
    WriteCounter counted;
    const int& writes = counted.writes;

    SaveStore store(path_);
    EXPECT_EQ(writes, 0) << "a missing file changes nothing on disk";
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(writes, 0) << "nothing to save";
    store.SetInt("Coins", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(writes, 1);

    const fs::path blocker = dir_ / "folder";
    WriteFile(blocker, "a file where the save folder should be");
    SaveStore blocked(blocker / "save.json");
    blocked.SetInt("Coins", 4);
    LogCapture cap;
    EXPECT_FALSE(blocked.Save());
    EXPECT_EQ(writes, 1) << "a failed save";

    // Written directly and not through a store, so the hook does not count it. The rise from 1 to
    // 2 comes from the load moving the file aside.
    WriteFile(path_, "damaged");
    SaveStore damaged(path_);
    EXPECT_TRUE(fs::exists(Broken(path_, 1)));
    EXPECT_EQ(writes, 2) << "the damaged file moved aside";
}

TEST_F(SaveStoreTest, DeleteAllThenSaveLeavesAnEmptyStoreOnReload) {
    SaveStore store(path_);
    store.SetInt("Coins", 50);
    store.SetInt("levelReached", 4);
    store.SetFloat("Tomato_Mass", 4.5f);
    ASSERT_TRUE(store.Save());

    // Clearing is a change like any other: it affects memory at once and the file at the next
    // save. Without that save, the reload would still find all three keys.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_EQ(store.GetInt("levelReached", 1), 1);
    ASSERT_TRUE(store.Save());

    LogCapture cap;
    SaveStore reloaded(path_);
    EXPECT_TRUE(cap.Lines().empty()) << cap.Joined();
    EXPECT_FALSE(reloaded.HasKey("Coins"));
    EXPECT_FALSE(reloaded.HasKey("levelReached"));
    EXPECT_FALSE(reloaded.HasKey("Tomato_Mass"));
}

TEST_F(SaveStoreTest, ReadingTheOtherTypeReturnsTheDefaultAndWarns) {
    SaveStore store(path_);
    store.SetInt("Coins", 5);
    {
        LogCapture cap;
        EXPECT_EQ(store.GetFloat("Coins", 7.5f), 7.5f);
        EXPECT_EQ(cap.CountLevel(LogLevel::Warning), 1);
        // Asking for the stored type still works after the wrong read, and the total stays at one
        // line, so the failed read changed nothing.
        EXPECT_EQ(store.GetInt("Coins"), 5);
        EXPECT_EQ(cap.Lines().size(), 1u) << cap.Joined();
    }

    // A write of the other type takes the key over, and the new type is what gets saved.
    store.SetFloat("Coins", 2.5f);
    ASSERT_TRUE(store.Save());
    SaveStore reloaded(path_);
    LogCapture cap;
    EXPECT_EQ(reloaded.GetFloat("Coins"), 2.5f);
    // Taking the key over removed the int, so this read gets its default of 9 and the one warning,
    // while the float read before it is silent.
    EXPECT_EQ(reloaded.GetInt("Coins", 9), 9);
    EXPECT_EQ(cap.CountLevel(LogLevel::Warning), 1) << cap.Joined();
}

TEST_F(SaveStoreTest, DefaultPathIgnoresAnUnusableXdgDataHome) {
    const fs::path home = dir_ / "home";
    const fs::path xdg = dir_ / "xdg";
    const fs::path homeSave = home / ".local/share/VeggieSling/VeggieSling/save.json";
    const fs::path xdgSave = xdg / "VeggieSling/VeggieSling/save.json";
    // Four settings fall back to the home folder: empty, the root, a relative path and unset. An
    // absolute folder below the root is used as given. The last entry points into xdg, which has
    // to stay alive and unchanged during the loop.
    const struct {
        const char* xdgDataHome;
        fs::path expected;
    } cases[] = {
        {"", homeSave},      {"/", homeSave},        {"relative/data", homeSave},
        {nullptr, homeSave}, {xdg.c_str(), xdgSave},
    };
    EnvOverride homeOverride("HOME", home.c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdgDataHome ? c.xdgDataHome : "(unset)");
        // Four cases expect the same folder, so it is removed first; otherwise the folder made for
        // one case would satisfy the directory check of the next.
        fs::remove_all(home);
        EnvOverride xdgOverride("XDG_DATA_HOME", c.xdgDataHome);
        const fs::path path = SaveStore::DefaultPath();
        EXPECT_EQ(fs::path(path).lexically_normal(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected.parent_path()));
        // The language choice lives beside the save, behind the same guard: an empty XDG_DATA_HOME once
        // made a folder at the file-system root.
        EXPECT_EQ(Localization::DefaultSettingsFile().lexically_normal(), c.expected.parent_path() / "language.json");
    }
    // A relative setting taken literally would have made this folder under the current directory.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(SaveStoreTest, OpenRepointsTheSharedStoreAndReloads) {
    const fs::path other = dir_ / "other.json";
    SaveStore::Open(path_);
    // The reference is taken once and used across later calls to Open, which keep the same object
    // and replace its path and contents.
    SaveStore& shared = SaveStore::Instance();
    shared.SetInt("Coins", 11);
    ASSERT_TRUE(shared.Save());

    SaveStore::Open(other);
    EXPECT_EQ(&SaveStore::Instance(), &shared);
    EXPECT_FALSE(shared.HasKey("Coins"));

    SaveStore::Open(path_);
    EXPECT_EQ(shared.GetInt("Coins"), 11);
    // Leave the shared store in memory only, so later tests cannot write into this test's folder.
    SaveStore::Open({});
}

// Headless runs and tests keep progress in memory: saving there succeeds and is no error.
TEST_F(SaveStoreTest, AStoreInMemorySavesWithoutComplaint) {
    // An empty path means there is no file behind the store. Saving then just clears the pending
    // changes, and the values stay readable.
    SaveStore store(fs::path{});
    store.SetInt("Coins", 4);
    LogCapture cap;
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_TRUE(cap.Lines().empty()) << cap.Joined();
    EXPECT_EQ(store.GetInt("Coins"), 4);
}

// A save keeps the file's mode; one without any write bit is the player's wish to keep it: it is read, reported
// once, and never replaced, even by root.
TEST_F(SaveStoreTest, TheFileModeIsKeptAndAReadOnlySaveIsLeftAsItIs) {
    {
        SaveStore store(path_);
        store.SetInt("Coins", 1);
        ASSERT_TRUE(store.Save());
    }
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    {
        SaveStore store(path_);
        store.SetInt("Coins", 2);
        ASSERT_TRUE(store.Save());
    }
    // A save that puts a new file in place of the old one would get default permissions unless the
    // mode is carried over.
    EXPECT_EQ(fs::status(path_).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = ReadFile(path_);
    LogCapture cap;
    SaveStore store(path_);
    EXPECT_EQ(store.GetInt("Coins"), 2);
    EXPECT_TRUE(store.loadProblem().empty()) << "its progress is usable";
    // The warning comes at load, before a save is tried, and the load itself still counts as good.
    // The refusal shows in the result of Save.
    EXPECT_EQ(cap.CountLevel(LogLevel::Warning), 1) << cap.Joined();
    store.SetInt("Coins", 3);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadFile(path_), before);
    EXPECT_EQ(fs::status(path_).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
}

// A second game on the same save reads it but does not write over the first one's progress, and says so.
TEST_F(SaveStoreTest, ASecondProcessOnTheSameSaveSaysSoAndLeavesItToTheFirst) {
    // Held by pointer so that the store can be destroyed halfway through the test, which stands
    // for the first game closing.
    auto first = std::make_unique<SaveStore>(path_);
    first->SetInt("Coins", 10);
    ASSERT_TRUE(first->Save());
    // The exit code tells the outcomes apart: 0 for refused with the message, 1 for saved, 3 when
    // the existing 10 could not be read, 4 for not saved but without the message. RunInChild adds
    // -1 for a child that died.
    const auto secondGame = [&] {
        LogCapture cap;
        SaveStore second(path_);
        if (second.GetInt("Coins") != 10) return 3;
        const bool refused = cap.Joined().find("in use by another running game") != std::string::npos;
        second.SetInt("Coins", 99);
        const bool saved = second.Save();
        return refused && !saved ? 0 : saved ? 1 : 4;
    };
    EXPECT_EQ(RunInChild(secondGame), 0);
    EXPECT_EQ(SaveStore(path_).GetInt("Coins"), 10);

    // Once the first game is gone, the next one saves as usual.
    first.reset();
    // The same steps now end in 1: the file still holds 10, so the read check passes, and with no
    // other holder the 99 is written.
    EXPECT_EQ(RunInChild(secondGame), 1);
    EXPECT_EQ(SaveStore(path_).GetInt("Coins"), 99);
}

// Stored values that reach physics, prices or unlocks are read within their range, with one warning per key.
TEST_F(SaveStoreTest, RangedReadsHoldEditedValuesToTheirRange) {
    // Floats and ints are corrected differently. A float out of range or not finite becomes the
    // default, so 1e30 reads as 3 and not as 10. An int goes to the nearest bound, so 1000 reads
    // as 10 and -1000000 as 1. The bounds themselves are in range: 0.5 stays 0.5.
    SaveStore store(path_);
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* key;
        float stored;
        float expected;  // min 0.5, max 10, default 3
    } floats[] = {{"inside", 4.f, 4.f}, {"low end", 0.5f, 0.5f}, {"zero", 0.f, 3.f},      {"negative", -2.f, 3.f},
                  {"infinite", inf, 3.f}, {"nan", std::nanf(""), 3.f}, {"huge", 1e30f, 3.f}};
    for (const auto& c : floats) store.SetFloat(c.key, c.stored);
    const struct {
        const char* key;
        int32_t stored;
        int32_t expected;  // 1..10
    } ints[] = {{"level", 4, 4}, {"below", -1000000, 1}, {"zero level", 0, 1}, {"above", 1000, 10}};
    for (const auto& c : ints) store.SetInt(c.key, c.stored);

    LogCapture cap;
    // Three passes over the same keys would give 24 warnings if each read reported. The expected 8
    // are five floats (zero, negative, infinite, nan, huge) and three ints (below, zero level,
    // above). The absent key gets its default silently.
    for (int pass = 0; pass < 3; ++pass) {
        for (const auto& c : floats) EXPECT_EQ(store.GetFloatIn(c.key, 3.f, 0.5f, 10.f), c.expected) << c.key;
        for (const auto& c : ints) EXPECT_EQ(store.GetIntIn(c.key, 1, 1, 10), c.expected) << c.key;
    }
    EXPECT_EQ(store.GetFloatIn("absent", 3.f, 0.5f, 10.f), 3.f);
    EXPECT_EQ(cap.CountLevel(LogLevel::Warning), 8) << "one per key out of range:\n" << cap.Joined();
    // Setting a different value makes the key reportable once more, so the count goes from 8 to 9.
    store.SetInt("above", 2000);
    EXPECT_EQ(store.GetIntIn("above", 1, 1, 10), 10);
    EXPECT_EQ(cap.CountLevel(LogLevel::Warning), 9) << "a new value is reported again";
}

// Saves made inside a batch reach the disk as one write when the outermost batch ends.
TEST_F(SaveStoreTest, ABatchTurnsItsSavesIntoOneWrite) {
    WriteCounter counted;
    const int& writes = counted.writes;
    SaveStore store(path_);
    {
        SaveStore::Batch outer(store);
        store.SetInt("Coins", 1);
        // Inside a batch this reports success although nothing is on disk yet, so true means
        // accepted here and not written.
        EXPECT_TRUE(store.Save());
        {
            SaveStore::Batch inner(store);
            store.SetInt("Tomato_Mass_Level", 2);
            store.Save();
        }
        // The inner batch has ended by now, but the outer one is still open and holds the write
        // back.
        EXPECT_EQ(writes, 0);
        EXPECT_FALSE(fs::exists(path_));
        // Set after the last call to Save, yet part of the file: the write at the end of the batch
        // takes the store as it is then.
        store.SetFloat("Tomato_Mass", 3.5f);
    }
    EXPECT_EQ(writes, 1);
    SaveStore reloaded(path_);
    EXPECT_EQ(reloaded.GetInt("Coins"), 1);
    EXPECT_EQ(reloaded.GetInt("Tomato_Mass_Level"), 2);
    EXPECT_EQ(reloaded.GetFloat("Tomato_Mass"), 3.5f);
}

}  // namespace
}  // namespace vs
