/*
 * Loads a folder of sprites when its path is first asked for and answers later requests from
 * m_pAtlasDic. LoadAtlasSprite fills the cache, FindSpriteFormBuffer only reads it, and both
 * search through SpriteFormAtlas. InitData empties the cache, after which a folder is loaded
 * afresh.
 */
#include "puzzle/frame/TextureManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace WFramework::Managers {

void TextureManager::OnSingletonInit() {
    WSingleton<TextureManager>::OnSingletonInit();
    InitData();
}

void TextureManager::InitData() {
    m_pMainObject = ObjectRef();
    m_pAtlasDic.clear();
}

std::string TextureManager::SpriteName(const engine::Sprite& sprite) {
    auto slash = sprite.path.find_last_of('/');
    return slash == std::string::npos ? sprite.path : sprite.path.substr(slash + 1);
}

std::shared_ptr<engine::Sprite> TextureManager::LoadAtlasSprite(const std::string& spriteAtlasPath,
                                                                const std::string& spriteName) {
    auto cached = m_pAtlasDic.find(spriteAtlasPath);
    if (cached == m_pAtlasDic.end()) {
        Atlas atlas;
        for (const std::string& path : engine::Assets::List(spriteAtlasPath, ".svg")) {
            if (auto sprite = engine::Assets::Load<engine::Sprite>(path)) atlas.push_back(sprite);
        }
        // An atlas that came out empty is cached too, so its folder is not listed again until
        // DeleteAtlas or InitData drops the entry.
        cached = m_pAtlasDic.emplace(spriteAtlasPath, std::move(atlas)).first;
    }
    return SpriteFormAtlas(cached->second, spriteName);
}

std::shared_ptr<engine::Sprite> TextureManager::FindSpriteFormBuffer(const std::string& spriteAtlasPath,
                                                                     const std::string& spriteName) const {
    auto cached = m_pAtlasDic.find(spriteAtlasPath);
    if (cached == m_pAtlasDic.end()) return nullptr;
    return SpriteFormAtlas(cached->second, spriteName);
}

std::shared_ptr<engine::Sprite> TextureManager::SpriteFormAtlas(const Atlas& atlas, const std::string& spriteName) {
    for (const auto& sprite : atlas) {
        // The whole last path part must match, and the first match wins. The caller shares
        // ownership, so the sprite outlives a later DeleteAtlas.
        if (sprite && SpriteName(*sprite) == spriteName) return sprite;
    }
    engine::Log::Warning("图片名:" + spriteName + ";在图集中找不到");
    return nullptr;
}

}  // namespace WFramework::Managers
