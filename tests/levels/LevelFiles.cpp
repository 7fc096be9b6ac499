/*
 * Scans the three level folders under the build root and turns each JSON file into an entry whose
 * number comes from its name, then builds identifiers from those entries for parameterised tests.
 */
#include "levels/LevelFiles.h"

#include "engine/core/Resources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>

std::vector<LevelFile> LevelFilesOnDisk() {
    static const std::regex pattern("Level_([1-9][0-9]*)");
    std::vector<LevelFile> files;
    for (const char* folder : {"Levels", "LevelsTutorial", "LevelsSpecial"}) {
        const std::filesystem::path dir = std::filesystem::path(engine::Resources::BuildRoot()) / folder;
        std::error_code ec;
        // A missing folder is skipped rather than treated as an error.
        if (!std::filesystem::is_directory(dir, ec)) continue;
        std::vector<LevelFile> inFolder;
        for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::smatch match;
            const std::string stem = entry.path().stem().string();
            // The whole stem must match, so "Level_12" gives 12 but "Level_03" gives 0.
            const int number = std::regex_match(stem, match, pattern) ? std::stoi(match[1].str()) : 0;
            inFolder.push_back({folder, stem, number});
        }
        std::sort(inFolder.begin(), inFolder.end(), [](const LevelFile& a, const LevelFile& b) {
            // Directory order is unspecified; the stem settles ties, such as several files
            // numbered 0.
            return a.number != b.number ? a.number < b.number : a.stem < b.stem;
        });
        files.insert(files.end(), inFolder.begin(), inFolder.end());
    }
    return files;
}

std::string LevelFile::Name() const {
    std::string name = folder + "_" + stem;
    // Test names allow only letters, digits and underscores.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}
