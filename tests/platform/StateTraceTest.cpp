/*
 * Tests the frame trace from two sides: the built game is run as a separate process and its trace
 * file read back, and the option parser is called directly with good and bad command lines. The
 * trace holds one JSON object per line, so the first test parses it line by line and examines the
 * last object in detail.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/AppOptions.h"
#include "tests/platform/PlatformTestFiles.h"

namespace vs::test {
namespace {

// The arguments pass through a shell, so a scene name with a space needs its own quotes. -1 stands
// for a command that did not exit normally.
int RunGame(const std::string& args) {
    std::string command = std::string(VS_TEST_BINARY_DIR) + "/veggie-sling " + args + " > /dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    // A line that is not valid JSON throws and fails the test; a file that cannot be opened gives
    // an empty list, which the caller's size check catches.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The trace of a headless run: the listed frames only, the match state and score, and every pig and block
// with its pose, speed and health; scenery without a body is left out.
TEST(StateTraceTest, AHeadlessRunWritesOneLinePerListedFrame) {
    TempFolder folder("trace");
    const std::string trace = folder.File("trace.jsonl");
    ASSERT_EQ(RunGame("--headless --scene 'Level 1' --frames 20 --trace '" + trace + "' --trace-frames 5,10-12"), 0);
    std::vector<nlohmann::json> lines = ReadLines(trace);
    ASSERT_EQ(lines.size(), 4u);
    std::vector<int> frames;
    for (const auto& line : lines) frames.push_back(line["frame"].get<int>());
    EXPECT_EQ(frames, (std::vector<int>{5, 10, 11, 12}));
    const nlohmann::json& last = lines.back();
    EXPECT_EQ(last["state"], "Start");
    EXPECT_EQ(last["score"], 0);
    // Frame 12 reads 12 / 60 = 0.2 s, so frames count from 1 at 60 a second.
    EXPECT_NEAR(last["time"].get<float>(), 12.f / 60.f, 1e-5f);
    bool pig = false, ground = false;
    for (const auto& o : last["objects"]) {
        if (o["name"] == "Pig In The Hut") {
            pig = true;
            EXPECT_EQ(o["tag"], "Pig");
            EXPECT_EQ(o["health"], 5);  // a frail pig: the level sets its health
            EXPECT_EQ(o["position"].size(), 2u);
            EXPECT_EQ(o["velocity"].size(), 2u);
            EXPECT_TRUE(o["rotation"].is_number());
        }
        ground = ground || o["name"] == "Ground";
    }
    // The checks in the loop run only if the pig is met, so its presence needs one of its own.
    EXPECT_TRUE(pig);
    EXPECT_FALSE(ground);
}

TEST(StateTraceTest, TraceOptionsAreCheckedOnTheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    const Case cases[] = {
        {{"--headless", "--trace", "t.jsonl"}, true},
        {{"--headless", "--trace", "t.jsonl", "--trace-frames", "1,3-7,9"}, true},
        {{"--trace", "t.jsonl"}, false},  // a window run has no trace
        {{"--headless", "--trace-frames", "3"}, false},
        {{"--headless", "--trace", "t.jsonl", "--trace-frames", "0"}, false},
        {{"--headless", "--trace", "t.jsonl", "--trace-frames", "7-3"}, false},
        {{"--headless", "--trace", "t.jsonl", "--trace-frames", "1,,2"}, false},
        {{"--headless", "--trace", "t.jsonl", "--trace-frames", "x"}, false},
    };
    for (const Case& c : cases) {
        // No null pointer ends this argv, so the parser has to go by the count. It must not write
        // to the strings either: the first is a literal.
        std::vector<char*> argv{const_cast<char*>("veggie-sling")};
        for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        AppOptions options;
        std::string error;
        EXPECT_EQ(ParseAppOptions(static_cast<int>(argv.size()), argv.data(), options, error), c.ok)
            << c.args.back() << ": " << error;
    }
}

}  // namespace
}  // namespace vs::test
