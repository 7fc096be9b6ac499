/*
 * Turns JSON sound recipes into mono WAV files. ParseRecipes checks the document and expands each
 * run of notes into ordinary layers, so rendering deals with layers alone. WriteAll then passes
 * each recipe through Render, which mixes and scales the samples, and Wav, which puts the header
 * in front of them. Render relies on the limits ReadLayer enforces, so a recipe built in code must
 * keep them too.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace tools {

namespace {

constexpr double Pi = 3.14159265358979323846;
const char* const Waves[] = {"sine", "square", "triangle", "saw", "noise"};

bool ReadLayer(const nlohmann::json& j, SoundLayer& layer, std::string& error) {
    if (!j.is_object()) {
        error = "a layer is not an object";
        return false;
    }
    // Keys missing from the JSON keep the defaults already held in the layer.
    layer.wave = j.value("wave", layer.wave);
    if (std::find(std::begin(Waves), std::end(Waves), layer.wave) == std::end(Waves)) {
        error = "wave '" + layer.wave + "' is not sine, square, triangle, saw or noise";
        return false;
    }
    layer.start = j.value("start", layer.start);
    layer.length = j.value("length", layer.length);
    // One number sets both ends, so the pitch holds steady; [880, 220] falls from 880 to 220.
    if (j.contains("hz")) {
        const auto& hz = j.at("hz");
        if (hz.is_number()) {
            layer.fromHz = layer.toHz = hz.get<float>();
        } else if (hz.is_array() && hz.size() == 2) {
            layer.fromHz = hz[0].get<float>();
            layer.toHz = hz[1].get<float>();
        } else {
            error = "hz is a number or [from, to]";
            return false;
        }
    }
    layer.attack = j.value("attack", layer.attack);
    layer.curve = j.value("curve", layer.curve);
    layer.gain = j.value("gain", layer.gain);
    if (j.contains("vibrato")) {
        const auto& v = j.at("vibrato");
        if (!v.is_array() || v.size() != 2) {
            error = "vibrato is [hz, semitones]";
            return false;
        }
        layer.vibratoHz = v[0].get<float>();
        layer.vibratoSemitones = v[1].get<float>();
    }
    layer.seed = j.value("seed", layer.seed);
    // Render divides by fromHz and raises toHz / fromHz to a power, so both must be above zero.
    // Start and attack may be 0: the layer then begins at once, or at full strength.
    if (layer.start < 0.0f || layer.length <= 0.0f || layer.fromHz <= 0.0f || layer.toHz <= 0.0f ||
        layer.attack < 0.0f || layer.curve <= 0.0f) {
        error = "start, length, hz, attack and curve must be positive";
        return false;
    }
    return true;
}

// A run of notes, one after the other: {"wave", "start", "step", "length", "hz": [...], ...}.
bool ReadNotes(const nlohmann::json& j, std::vector<SoundLayer>& out, std::string& error) {
    if (!j.is_object() || !j.contains("hz") || !j.at("hz").is_array()) {
        error = "notes need an hz list";
        return false;
    }
    // The remaining keys are shared by all the notes. An hz entry may itself be a [from, to] pair,
    // since ReadLayer reads it. With start 0.5, step 0.1 and hz [440, 660], the notes start at 0.5
    // and 0.6 seconds.
    nlohmann::json base = j;
    base.erase("hz");
    base.erase("step");
    float step = j.value("step", 0.1f);
    float start = j.value("start", 0.0f);
    uint32_t seed = j.value("seed", 1u);
    for (size_t i = 0; i < j.at("hz").size(); ++i) {
        SoundLayer layer;
        nlohmann::json one = base;
        one["hz"] = j.at("hz")[i];
        one["start"] = start + step * static_cast<float>(i);
        // A different seed per note keeps repeated noise notes from sounding identical.
        one["seed"] = seed + static_cast<uint32_t>(i);
        if (!ReadLayer(one, layer, error)) return false;
        out.push_back(layer);
    }
    return true;
}

// Phase counts cycles and only its fraction matters, so 2.25 reads as 0.25. The triangle climbs
// from -1 at 0 through 0 at 0.25 to 1 at 0.5. Names not matched here give a sine; Render handles
// noise itself and doesn't call this for it.
double Wave(const std::string& wave, double phase) {
    double p = phase - std::floor(phase);
    if (wave == "square") return p < 0.5 ? 1.0 : -1.0;
    if (wave == "triangle") return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    if (wave == "saw") return 2.0 * p - 1.0;
    return std::sin(2.0 * Pi * p);
}

} // namespace

// On failure, out still holds the recipes read before the bad one, so use it only after true.
bool SoundSynth::ParseRecipes(const nlohmann::json& document, std::vector<SoundRecipe>& out,
                              std::string& error) {
    out.clear();
    if (!document.is_object() || !document.contains("sounds") || !document.at("sounds").is_array()) {
        error = "the recipes file needs a \"sounds\" list";
        return false;
    }
    for (const auto& s : document.at("sounds")) {
        SoundRecipe recipe;
        recipe.name = s.value("name", std::string());
        if (recipe.name.empty()) {
            error = "a sound has no name";
            return false;
        }
        recipe.volume = s.value("volume", recipe.volume);
        std::string why;
        for (const auto& l : s.value("layers", nlohmann::json::array())) {
            SoundLayer layer;
            if (!ReadLayer(l, layer, why)) {
                error = recipe.name + ": layers: " + why;
                return false;
            }
            recipe.layers.push_back(layer);
        }
        for (const auto& n : s.value("notes", nlohmann::json::array()))
            if (!ReadNotes(n, recipe.layers, why)) {
                error = recipe.name + ": notes: " + why;
                return false;
            }
        // ReadNotes accepts an empty hz list and adds nothing, so that case is caught here.
        if (recipe.layers.empty()) {
            error = recipe.name + ": no layers and no notes";
            return false;
        }
        out.push_back(recipe);
    }
    return true;
}

std::vector<int16_t> SoundSynth::Render(const SoundRecipe& recipe) {
    float end = 0.0f;
    for (const SoundLayer& l : recipe.layers)
        end = std::max(end, l.start + l.length);
    std::vector<double> mix(static_cast<size_t>(std::ceil(end * SampleRate)) + 1, 0.0);
    for (const SoundLayer& l : recipe.layers) {
        size_t first = static_cast<size_t>(l.start * SampleRate);
        size_t count = static_cast<size_t>(l.length * SampleRate);
        double phase = 0.0, filtered = 0.0;
        // Xorshift can't leave a state of zero; the added 1 lets seed 0 start from 1.
        uint32_t noise = l.seed * 2654435761u + 1u;
        for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
            double t = static_cast<double>(i) / SampleRate;
            double u = static_cast<double>(i) / static_cast<double>(count);
            // The sweep is even in musical intervals, not in hertz: 220 to 880 passes 440 halfway.
            double hz = l.fromHz * std::pow(static_cast<double>(l.toHz) / l.fromHz, u);
            if (l.vibratoHz > 0.0f)
                hz *= std::pow(2.0, l.vibratoSemitones * std::sin(2.0 * Pi * l.vibratoHz * t) / 12.0);
            double value;
            if (l.wave == "noise") {
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                // Maps the 32-bit state onto -1 to 1.
                double white = static_cast<double>(noise) / 2147483648.0 - 1.0;
                // One-pole low-pass at the swept cut-off.
                double a = 1.0 - std::exp(-2.0 * Pi * hz / SampleRate);
                filtered += a * (white - filtered);
                value = filtered * 2.0;
            } else {
                // Summing small steps keeps the wave unbroken while hz changes; hz * t would give
                // the wrong pitch during a sweep.
                phase += hz / SampleRate;
                value = Wave(l.wave, phase);
            }
            double rise = l.attack > 0.0f ? std::min(1.0, t / l.attack) : 1.0;
            // The fall runs from the layer's first sample, underneath the attack. With curve 2,
            // the level halfway is 0.25.
            double envelope = rise * std::pow(1.0 - u, l.curve);
            mix[first + i] += value * envelope * l.gain;
        }
    }
    double peak = 0.0;
    for (double v : mix)
        peak = std::max(peak, std::fabs(v));
    // Scaling to the loudest sample makes layer gains matter only relative to each other. Volume
    // 0.8 puts the peak at about 26214; a silent mix gets 0 instead of a division by zero.
    double scale = peak > 0.0 ? recipe.volume * 32767.0 / peak : 0.0;
    std::vector<int16_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * scale, -32767.0, 32767.0)));
    return samples;
}

std::vector<uint8_t> SoundSynth::Wav(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out;
    out.reserve(44 + samples.size() * 2);
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(s[i]));
    };
    // Shifting writes the low byte first, as WAV requires, whatever the host's byte order.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    text("RIFF");
    // This size leaves out the first 8 of the 44 header bytes. For 100 samples, data is 200 and
    // this is 236.
    u32(36 + data);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(SampleRate);
    u32(SampleRate * 2);
    u16(2);
    u16(16);
    text("data");
    u32(data);
    for (int16_t s : samples)
        u16(static_cast<uint16_t>(s));
    return out;
}

bool SoundSynth::WriteAll(const std::vector<SoundRecipe>& recipes, const std::string& folder,
                          std::string& error) {
    for (const SoundRecipe& recipe : recipes) {
        std::vector<uint8_t> bytes = Wav(Render(recipe));
        std::string path = folder + "/" + recipe.name + ".wav";
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open also makes the write fail, so one check covers both. Files written for
        // earlier recipes stay in place.
        if (!file) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

} // namespace tools
