#pragma once
// The level files on disk, one entry per file, for tests parameterised over every level.

#include <ostream>
#include <string>
#include <vector>

struct LevelFile {
    // "Levels", "LevelsTutorial" or "LevelsSpecial".
    std::string folder;
    // The file's name without ".json": "Level_3".
    std::string stem;
    // The number in the file's name, the one the loader asks for; 0 when the name has none.
    int number = 0;
    // "Levels/Level_3".
    std::string ResourcePath() const { return folder + "/" + stem; }
    // "Levels_Level_3", a test name.
    std::string Name() const;
    bool IsTutorial() const { return folder == "LevelsTutorial"; }
    bool IsSpecial() const { return folder == "LevelsSpecial"; }
};

inline void PrintTo(const LevelFile& file, std::ostream* os) {
    *os << file.ResourcePath();
}

// Every "Level_<n>.json" in the three level folders of the assets, ordered by folder and number.
// A file whose name does not follow the pattern is listed with number 0, so its test fails by name.
std::vector<LevelFile> LevelFilesOnDisk();
