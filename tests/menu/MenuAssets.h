/*
 * Builds a small throwaway asset folder on disk for menu tests: a build list, one tiny scene per
 * entry, and the few sounds and sprites the menus use, copied from the real assets. The
 * constructor writes it all and the destructor deletes it, so the object must outlive whatever
 * reads from path().
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vs::test {

// An asset folder with the game's scene order: 0 "MainMenu", 1 "GameScene", 2 "Fruits 1", 3.. "Level k".
// Each scene holds one object named after it, so a test can tell which one loaded.
class MenuAssets {
  public:
    MenuAssets() {
        // Process id plus counter keep folders apart, both between test processes running side by
        // side and between several objects in one process.
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("vs_menu_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // A folder left by an earlier process with the same id would otherwise make copy_file fail
        // on existing files.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "audio");
        std::filesystem::create_directories(root_ / "sprites");
        std::ofstream(root_ / "build.json")
            << R"({"scenes": ["MainMenu", "GameScene", "Fruits 1",
                           "Level 1", "Level 2", "Level 3", "Level 4"]})";
        for (const char* name :
             {"MainMenu", "GameScene", "Fruits 1", "Level 1", "Level 2", "Level 3", "Level 4"}) {
            std::ofstream(root_ / "scenes" / (std::string(name) + ".json"))
                << R"({"objects": [{"name": "In )" << name << R"("}]})";
        }
        const std::filesystem::path source(VS_SOURCE_ASSETS);
        for (const char* file : {"audio/button_click.wav", "audio/music_meadow.wav", "audio/level_win.wav",
                                 "sprites/NormalButton.svg", "sprites/SilverButton.svg", "sprites/GoldButton.svg",
                                 "sprites/PlatinButton.svg", "sprites/icon_music_on.svg",
                                 "sprites/icon_music_off.svg"}) {
            std::filesystem::copy_file(source / file, root_ / file);
        }
    }
    ~MenuAssets() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    std::string path() const { return root_.string(); }

  private:
    std::filesystem::path root_;
};

}  // namespace vs::test
