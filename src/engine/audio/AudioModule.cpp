#include "engine/assets/Assets.h"
#include "engine/assets/Data.h"
#include "engine/audio/Audio.h"
#include "engine/core/Modules.h"

#include <fstream>
#include <sstream>

namespace engine::modules {

void RegisterAudioAssets() {
    Assets::AddLoader(typeid(AudioClip), [](std::string_view path) -> std::shared_ptr<void> {
        std::string file = Assets::FilePath(path, ".sound");
        if (file.empty()) return nullptr;
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Data description = Data::Parse(text.str(), file);
        return AudioClip::FromDescription(description, std::string(path));
    });
}

// Sources tidy their finished one-shots and follow the time scale in their own OnFrame.
void AudioFrame() {}

}  // namespace engine::modules
