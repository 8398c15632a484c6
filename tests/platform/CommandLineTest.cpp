#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/AppOptions.h"
#include "tests/support/RunCommand.h"

namespace vs {
namespace {

namespace fs = std::filesystem;
using test::ProcessResult;
using test::RunCommand;

// Builds an argv the way a main function gets it, with the program name first. The arguments are
// taken by value because argv needs writable char pointers, and those pointers stay valid only
// while the copied strings are neither moved nor resized; hence the name is inserted before the
// first data() call.
bool Parse(std::vector<std::string> args, AppOptions& out, std::string& error) {
    args.insert(args.begin(), "veggie-sling");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ParseAppOptions(static_cast<int>(argv.size()), argv.data(), out, error);
}

// Numbers that used to wrap, be cut to 32 bits or overflow sscanf are refused with the option named.
TEST(CommandLine, NumbersOutOfRangeAreRefused) {
    // The values sit just past a limit or have a bad form. For instance 4294967297 is 2^32 + 1 and
    // would become 1 if cut to 32 bits, and 4294967296 would become 0. The last entry leaves out
    // the value altogether.
    const std::vector<std::vector<std::string>> refused = {
        {"--frames", "4294967297"}, {"--frames", "-1"},         {"--frames", "12abc"}, {"--frames", ""},
        {"--seed", "99999999999"},  {"--seed", "4294967296"},   {"--seed", "+5"},      {"--window", "99999999999x720"},
        {"--window", "1280x"},      {"--window", "1280x720x3"}, {"--window", "100x100"}, {"--frames"},
    };
    for (const auto& args : refused) {
        AppOptions options;
        std::string error;
        EXPECT_FALSE(Parse(args, options, error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        // rfind with start 0 can match only at the very beginning, so the message must start with
        // the option's name.
        EXPECT_EQ(error.rfind(args[0], 0), 0u) << error;
    }
    AppOptions options;
    std::string error;
    // The largest values that must still pass, 2^31 - 1 for frames and 2^32 - 1 for the seed, so
    // the checks above cannot be met by refusing too much.
    ASSERT_TRUE(Parse({"--frames", "2147483647", "--seed", "4294967295", "--window", "390x844"}, options, error))
        << error;
    EXPECT_EQ(options.frames, 2147483647);
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.windowWidth, 390);
    EXPECT_EQ(options.windowHeight, 844);
}

ProcessResult Headless(const std::string& args) {
    return RunCommand(std::string(VS_TEST_BINARY_DIR) + "/veggie-sling --headless --frames 3 " + args + " 2>&1");
}

// A run whose input, ad script, save or command line failed says so in its exit code: 64 for the command line, 2 for
// bad content, 1 when the save cannot be written.
TEST(CommandLine, HeadlessRunsThatFailEndWithTheirExitCode) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("vs-cli-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "bad-input.json") << R"([{"frame": 4294967297, "kind": "back"}])";
    std::ofstream(dir / "damaged-save.json") << "{ not a save";
    std::ofstream(dir / "bad-ads.json") << "{ not an ad script";

    struct Case {
        std::string args;
        int code;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"--frames 4294967297", 64, "--frames: expected a whole number"},
        {"--seed 99999999999", 64, "--seed: expected a whole number"},
        {"--window 99999999999x720", 64, "--window: expected WxH"},
        {"--input " + (dir / "missing.json").string(), 2, "cannot open the file"},
        {"--input " + (dir / "bad-input.json").string(), 2, "needs a \"frame\""},
        {"--input /dev/zero", 2, "/dev/zero: not a regular file"},
        {"--ads " + (dir / "missing-ads.json").string(), 2, "Ad script not loaded"},
        {"--ads " + (dir / "bad-ads.json").string(), 2, "Ad script not loaded"},
        {"--save-file /dev/zero", 2, "not a regular file"},
        {"--save-file " + (dir / "damaged-save.json").string(), 2, "is damaged"},
        {"--scene \"" + std::string(300, 'x') + "\"", 2, "is not a scene name"},
        // A full disk: the PNG and the trace are written to the end, closed, and checked.
        {"--screenshot /dev/full", 1, "Screenshot /dev/full could not be written"},
        {"--trace /dev/full", 1, "--trace: cannot write /dev/full"},
    };
    for (const Case& c : cases) {
        ProcessResult run = Headless(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.substr(0, 80) << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args.substr(0, 80) << "\n" << run.output;
    }

    // A save that cannot be written (a file stands where its folder goes) fails the run. A level's start
    // writes "CurrentLevel", so there is something to save.
    std::ofstream(dir / "blocked") << "a file, not a folder";
    ProcessResult blocked = Headless("--scene \"Level 1\" --save-file " + (dir / "blocked" / "save.json").string());
    EXPECT_EQ(blocked.code, 1) << blocked.output;
    EXPECT_NE(blocked.output.find("could not save"), std::string::npos) << blocked.output;

    ProcessResult fine = Headless("--scene \"Level 1\" --save-file " + (dir / "fine.json").string());
    EXPECT_EQ(fine.code, 0) << fine.output;
    fs::remove_all(dir);
}

ProcessResult Tool(const std::string& args) {
    return RunCommand(std::string(VS_TEST_BINARY_DIR) + "/veggie-tool " + args + " 2>&1");
}

// The level tool: a write that fails, a scene name that is a path and a number out of range each end the run
// with a message and an exit code other than 0, before any search starts.
TEST(CommandLine, ToolRunsThatFailSaySoInTheirExitCode) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("vs-tool-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "a folder");
    const std::string replay = "\"" + std::string(VS_SOURCE_ASSETS) + "/replays/Level 1.json\"";
    struct Case {
        std::string args;
        int code;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"script " + replay + " \"" + (dir / "a folder").string() + "\"", 1, "cannot write"},
        {"script " + replay + " /dev/full", 1, "cannot write /dev/full"},
        {"solve \"../../etc/passwd\"", 2, "no scene named"},
        {"solve \".hidden\"", 2, "no scene named"},
        {"solve \"Level 1\" --max-throws 1099511627776", 64, "--max-throws: expected a whole number from 1 to 64"},
        {"solve \"Level 1\" --threads 0", 64, "--threads: expected a whole number"},
        {"solve \"Level 1\" --max-runs -5", 64, "--max-runs: expected a whole number"},
        {"solve \"Level 1\" --beam", 64, "--beam needs a value"},
    };
    for (const Case& c : cases) {
        ProcessResult run = Tool(c.args);
        EXPECT_EQ(run.code, c.code) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    }
    fs::remove_all(dir);
}

// SDL and its companions bring over a hundred libraries with them: a headless run opens none of them, and
// a screenshot opens SDL with the image and font ones it draws with. The dynamic loader names each file
// it loads under LD_DEBUG=files.
TEST(CommandLine, HeadlessRunsOpenOnlyTheSdlLibrariesTheyUse) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("vs-libs-" + std::to_string(getpid()));
    fs::create_directories(dir);
    auto loads = [&](const std::string& args) {
        std::string cmd = "LD_DEBUG=files " + std::string(VS_TEST_BINARY_DIR) +
                          "/veggie-sling --headless --frames 2 --scene \"Level 1\" " + args + " 2>&1";
        std::string output;
        FILE* p = popen(cmd.c_str(), "r");
        char buf[4096];
        while (p && fgets(buf, sizeof buf, p)) output += buf;
        if (p) pclose(p);
        return output;
    };
    std::string plain = loads("");
    ASSERT_NE(plain.find("libbox2d"), std::string::npos) << "LD_DEBUG printed nothing";
    for (const char* lib : {"libSDL2-2.0", "libSDL2_image", "libSDL2_ttf", "libSDL2_mixer"})
        EXPECT_EQ(plain.find(lib), std::string::npos) << lib;
    std::string shot = loads("--screenshot " + (dir / "shot.png").string());
    EXPECT_NE(shot.find("libSDL2-2.0"), std::string::npos);
    EXPECT_NE(shot.find("libSDL2_image"), std::string::npos);
    EXPECT_NE(shot.find("libSDL2_ttf"), std::string::npos);
    EXPECT_EQ(shot.find("libSDL2_mixer"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "shot.png"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vs
