// loudness: how loud every sound of the assets folder plays, so the games can be evened out.
//
//   loudness [assets folder]
//
// Each `.sound` is synthesised exactly as the game loads it and measured at full source volume:
// its peak, its RMS over the whole clip, and the RMS of its loudest 400 ms (what the ear takes as
// the sound's level; a short effect's whole-clip RMS is mostly its fading tail). Figures are dB
// below full scale. The table ends with the median loudest-400-ms level of each folder's music
// and effects.

#include "engine/assets/Assets.h"
#include "engine/assets/Data.h"
#include "engine/audio/Audio.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

double Db(double level) { return level > 0 ? 20.0 * std::log10(level) : -120.0; }

struct Level {
    double peak = 0, rms = 0, loudest = 0;
};

Level Measure(const std::vector<int16_t>& samples, int rate) {
    Level level;
    if (samples.empty()) return level;
    double sum = 0;
    for (int16_t s : samples) {
        const double v = s / 32768.0;
        level.peak = std::max(level.peak, std::abs(v));
        sum += v * v;
    }
    level.rms = std::sqrt(sum / double(samples.size()));
    const size_t window = std::min(samples.size(), size_t(rate) * 2 / 5);
    double run = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double v = samples[i] / 32768.0;
        run += v * v;
        if (i >= window) {
            const double gone = samples[i - window] / 32768.0;
            run -= gone * gone;
        }
        if (i + 1 >= window) level.loudest = std::max(level.loudest, std::sqrt(std::max(run, 0.0) / double(window)));
    }
    return level;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::path(engine::Assets::Root());
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".sound") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::map<std::string, std::vector<double>> music, effects;
    fmt::print("{:<44} {:>6} {:>8} {:>8} {:>8}\n", "sound", "kind", "peak", "rms", "loudest");
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string name = fs::relative(file, root).replace_extension().generic_string();
        try {
            engine::Data description = engine::Data::Parse(text.str(), file.string());
            const bool isMusic = description.Has("music");
            auto clip = engine::AudioClip::FromDescription(description, name);
            const Level level = Measure(clip->Samples(), clip->sampleRate);
            const std::string folder = name.substr(0, name.find('/'));
            (isMusic ? music : effects)[folder].push_back(Db(level.loudest));
            fmt::print("{:<44} {:>6} {:>8.1f} {:>8.1f} {:>8.1f}\n", name, isMusic ? "music" : "effect", Db(level.peak),
                       Db(level.rms), Db(level.loudest));
        } catch (const std::exception& error) {
            fmt::print("{:<44} cannot be read: {}\n", name, error.what());
            return 1;
        }
    }
    fmt::print("\n{:<12} {:>14} {:>16}\n", "folder", "music (median)", "effects (median)");
    std::map<std::string, bool> folders;
    for (const auto& [folder, _] : music) folders[folder] = true;
    for (const auto& [folder, _] : effects) folders[folder] = true;
    for (const auto& [folder, _] : folders) {
        auto cell = [](const std::map<std::string, std::vector<double>>& table, const std::string& key) {
            auto it = table.find(key);
            return it == table.end() ? std::string("-") : fmt::format("{:.1f} ({})", Median(it->second), it->second.size());
        };
        fmt::print("{:<12} {:>14} {:>16}\n", folder, cell(music, folder), cell(effects, folder));
    }
    return 0;
}
