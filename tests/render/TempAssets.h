/*
 * Gives a running test a folder on disk to fill with asset files and deletes it when the object
 * goes out of scope. The constructor prepares the empty folder, Write puts bytes at a path below
 * it, and WriteWav assembles a sound file in memory and hands it to Write. It must be created
 * inside a test, because the folder is named after the current one.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace vs::test {

// An asset folder of the test's own, removed afterwards: small image and sound files with known headers.
class TempAssets {
  public:
    TempAssets() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs apart. Two objects in one test would share the
        // folder, and the second would empty it under the first.
        root_ = std::filesystem::temp_directory_path() / ("vs-assets-" + std::to_string(getpid()) + "-" +
                                                          info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        // A build list keeps the scene manager quiet.
        Write("build.json", R"({"scenes": []})");
    }
    ~TempAssets() { std::filesystem::remove_all(root_); }
    // A copy would delete the folder while the other object still uses it.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    std::string root() const { return root_.string(); }

    void Write(const std::string& relative, const std::string& bytes) const {
        // The path must be relative: joining an absolute one would drop root_ and write elsewhere.
        std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete when
        // Write returns.
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // 16-bit PCM of `frames` sample frames (silence), with an optional chunk before "data".
    void WriteWav(const std::string& relative, int rate, int channels, int frames,
                  bool extraChunk = false) const {
        // Appends the lowest byte first, as WAV expects: 16 in 4 bytes becomes 10 00 00 00.
        auto le = [](std::string& s, uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        uint32_t blockAlign = static_cast<uint32_t>(channels) * 2u;
        // For example, 100 stereo frames take 100 * 2 * 2 = 400 bytes.
        uint32_t dataBytes = static_cast<uint32_t>(frames) * blockAlign;
        std::string body = "WAVEfmt ";
        le(body, 16, 4);
        le(body, 1, 2);
        le(body, static_cast<uint32_t>(channels), 2);
        le(body, static_cast<uint32_t>(rate), 4);
        le(body, static_cast<uint32_t>(rate) * blockAlign, 4);
        le(body, blockAlign, 2);
        le(body, 16, 2);
        if (extraChunk) {
            body += "LIST";
            // The stated length leaves out the padding byte, so a reader that skips just 3 bytes
            // misses the next chunk.
            le(body, 3, 4);
            body += "abc";
            body.push_back('\0');  // odd chunks are padded
        }
        body += "data";
        le(body, dataBytes, 4);
        body += std::string(dataBytes, '\0');
        std::string file = "RIFF";
        // The RIFF length counts what follows it, starting at "WAVE".
        le(file, static_cast<uint32_t>(body.size()), 4);
        Write(relative, file + body);
    }

  private:
    std::filesystem::path root_;
};

}  // namespace vs::test
