#pragma once
// A small synthesiser for the game's sound effects. A recipe is a few layers, each a waveform (sine,
// square, triangle, saw or noise) with a frequency sweep, an attack and a fall to silence; a run of
// notes expands into one layer per note. Output is 16-bit mono PCM, normalised to the recipe's
// volume, the same bytes for the same recipe on every run.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct SoundLayer {
    std::string wave = "sine";
    float start = 0.0f;                   // seconds into the sound
    float length = 0.2f;                  // seconds
    float fromHz = 440.0f, toHz = 440.0f; // the pitch (noise: the low-pass cut-off) sweeps between these
    float attack = 0.005f;                // seconds to full strength
    float curve = 2.0f;                   // the fall's steepness: 1 a straight line, higher sooner quiet
    float gain = 1.0f;
    float vibratoHz = 0.0f, vibratoSemitones = 0.0f;
    uint32_t seed = 1;
};

struct SoundRecipe {
    std::string name;
    float volume = 0.8f; // peak, of full scale
    std::vector<SoundLayer> layers;
};

class SoundSynth {
public:
    static constexpr int SampleRate = 22050;

    // Recipes from {"sounds": [{"name", "volume", "layers": [...], "notes": [...]}]}; false with
    // `error` naming the sound and the field for anything wrong.
    static bool ParseRecipes(const nlohmann::json& document, std::vector<SoundRecipe>& out,
                             std::string& error);
    static std::vector<int16_t> Render(const SoundRecipe& recipe);
    // A RIFF WAVE file of the samples.
    static std::vector<uint8_t> Wav(const std::vector<int16_t>& samples);
    // Writes <folder>/<name>.wav for every recipe; false (with `error`) when a file cannot be written.
    static bool WriteAll(const std::vector<SoundRecipe>& recipes, const std::string& folder,
                         std::string& error);
};

} // namespace tools
