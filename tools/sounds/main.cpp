// sound_synth RECIPES.json FOLDER: writes FOLDER/<name>.wav for every sound of the recipes.
//   build/default/src/app/sound_synth tools/sounds/sounds.json assets/Sounds

#include "SoundSynth.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sound_synth RECIPES.json FOLDER\n";
        return 2;
    }
    std::ifstream file(argv[1]);
    // With exceptions turned off, bad input comes back as a discarded value. A file that can't be
    // opened reads as empty and ends up there too.
    nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
    if (document.is_discarded()) {
        std::cerr << "sound_synth: " << argv[1] << " is not JSON\n";
        return 1;
    }
    std::vector<tools::SoundRecipe> recipes;
    std::string error;
    // WriteAll runs only after the whole document has parsed, so a mistake in the last recipe
    // leaves the folder untouched.
    if (!tools::SoundSynth::ParseRecipes(document, recipes, error) ||
        !tools::SoundSynth::WriteAll(recipes, argv[2], error)) {
        std::cerr << "sound_synth: " << argv[1] << ": " << error << "\n";
        return 1;
    }
    std::cout << "sound_synth: " << recipes.size() << " sounds written to " << argv[2] << "\n";
    return 0;
}
