/*
 * Turns short names into paths below Root and asks the engine's assets for them. Templates are
 * requested directly, while single sprites and materials are first checked with Quiet, so an
 * absent one gives null without a load being tried. The two methods that return lists go through a
 * folder and leave out whatever fails to load. The class has no state besides the constant Root,
 * so its methods need no order of calls.
 */
#include "puzzle/frame/ResourcesManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace WFramework::Managers {

// True means the asset is absent, so callers give up on true. The extension is a separate argument
// because the same path goes to Load without it.
bool ResourcesManager::Quiet(const std::string& path, const char* extension) {
    return !engine::Assets::Exists(path, extension);
}

engine::SceneObject* ResourcesManager::CreateGameObject(const std::string& objName) {
    return engine::Assets::LoadTemplate(Root + "Prefabs/" + objName);
}

engine::SceneObject* ResourcesManager::CreateUI(const std::string& UIName, GameController::GamePlayMode mode) {
    if (mode != GameController::GamePlayMode::Tessarun) {
        engine::Log::Warning("Can't find existed GamePlayMode. Won't create UI!");
        return nullptr;
    }
    return engine::Assets::LoadTemplate(Root + "Prefabs/UI/" + UIName);
}

engine::SceneObject* ResourcesManager::CreateCamera(GameController::GamePlayMode mode) {
    // The mode only decides whether a camera is given; the template's path is the same fixed one.
    if (mode != GameController::GamePlayMode::Tessarun) {
        engine::Log::Warning("Can't find existed GamePlayMode. Won't create camera!");
        return nullptr;
    }
    return engine::Assets::LoadTemplate(Root + "Prefabs/Camera/CameraHolder");
}

std::shared_ptr<engine::Sprite> ResourcesManager::CreateSpriteObj(const std::string& spriteName) {
    std::string path = Root + "Icons/" + spriteName;
    if (Quiet(path, ".svg")) return nullptr;
    return engine::Assets::Load<engine::Sprite>(path);
}

std::shared_ptr<engine::Texture> ResourcesManager::CreateTextureObj(const std::string& textureName) {
    // Textures are reached through their sprite, so the name is looked up under "Icons/" as well.
    auto sprite = CreateSpriteObj(textureName);
    return sprite ? sprite->texture : nullptr;
}

std::vector<std::shared_ptr<engine::AudioClip>> ResourcesManager::GetAudioClips() {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    for (const std::string& path : engine::Assets::List(Root + "Audios", ".sound")) {
        // Null clips are dropped here, and SoundManager::GroupClips relies on that when it
        // dereferences each entry.
        if (auto clip = engine::Assets::Load<engine::AudioClip>(path)) clips.push_back(clip);
    }
    return clips;
}

std::shared_ptr<engine::Material> ResourcesManager::GetMaterial(const std::string& matName) {
    std::string path = Root + "Materials/" + matName;
    if (Quiet(path, ".mat")) return nullptr;
    return engine::Assets::Load<engine::Material>(path);
}

std::vector<std::shared_ptr<engine::Material>> ResourcesManager::GetBgRelatedMaterial(const std::string& bgName) {
    std::vector<std::shared_ptr<engine::Material>> materials;
    // The name is a folder below "Materials/" here, not a single material as in GetMaterial.
    for (const std::string& path : engine::Assets::List(Root + "Materials/" + bgName, ".mat")) {
        if (auto material = engine::Assets::Load<engine::Material>(path)) materials.push_back(material);
    }
    return materials;
}

engine::SceneObject* ResourcesManager::CreateBgParticle(const std::string& parName) {
    return engine::Assets::LoadTemplate(Root + "Particales/" + parName);
}

engine::ParticleSystem* ResourcesManager::CreateParticleSystem(const std::string& name) {
    engine::SceneObject* prefab = engine::Assets::LoadTemplate(Root + "Particales/" + name);
    // The pointer leads into the loaded template itself, so a change made through it changes the
    // template.
    return prefab ? prefab->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
}

std::shared_ptr<engine::Material> ResourcesManager::GetBallEffMat(const std::string& name) {
    // The name is only the last part of the file name: "red" would ask for "baikuai_tuowei_red".
    std::string path = Root + "Textures/eff_tex/Materials/baikuai_tuowei_" + name;
    if (Quiet(path, ".mat")) return nullptr;
    return engine::Assets::Load<engine::Material>(path);
}

}  // namespace WFramework::Managers
