#pragma once
// Resource paths under the collection's root "Zarn/". Each operation returns the loaded
// resource itself (templates are copied by the caller), or nothing when the path holds none.

#include "puzzle/frame/GameController.h"

#include "frame/WSingleton.h"

#include "engine/audio/Audio.h"
#include "engine/render/Mesh.h"
#include "engine/render/Particles.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace WFramework::Managers {

class ResourcesManager final : public WSingleton<ResourcesManager> {
public:
    static inline const std::string Root = "Zarn/";

    engine::SceneObject* CreateGameObject(const std::string& objName);
    /// Only the stacking mode has screens.
    engine::SceneObject* CreateUI(const std::string& UIName, GameController::GamePlayMode mode);
    engine::SceneObject* CreateCamera(GameController::GamePlayMode mode);
    std::shared_ptr<engine::Sprite> CreateSpriteObj(const std::string& spriteName);
    std::shared_ptr<engine::Texture> CreateTextureObj(const std::string& textureName);
    /// Every clip of "Zarn/Audios/", in name order.
    std::vector<std::shared_ptr<engine::AudioClip>> GetAudioClips();
    std::shared_ptr<engine::Material> GetMaterial(const std::string& matName);
    std::vector<std::shared_ptr<engine::Material>> GetBgRelatedMaterial(const std::string& bgName);
    engine::SceneObject* CreateBgParticle(const std::string& parName);
    engine::ParticleSystem* CreateParticleSystem(const std::string& name);
    std::shared_ptr<engine::Material> GetBallEffMat(const std::string& name);

private:
    static bool Quiet(const std::string& path, const char* extension);
};

}  // namespace WFramework::Managers
