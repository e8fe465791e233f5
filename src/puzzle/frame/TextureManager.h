#pragma once
// A cache of sprite atlases. An atlas is a folder of sprites loaded together by its path; a
// sprite is found in it by name.

#include "frame/WSingleton.h"

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace WFramework::Managers {

class TextureManager final : public WSingleton<TextureManager> {
public:
    using Atlas = std::vector<std::shared_ptr<engine::Sprite>>;

    static inline engine::Ref<engine::SceneObject> m_pMainObject;

    void OnSingletonInit() override;
    void InitData();

    /// Loads the atlas at most once while it stays cached, then finds the sprite in it.
    std::shared_ptr<engine::Sprite> LoadAtlasSprite(const std::string& spriteAtlasPath, const std::string& spriteName);
    /// Nothing when the atlas is not cached.
    std::shared_ptr<engine::Sprite> FindSpriteFormBuffer(const std::string& spriteAtlasPath,
                                                         const std::string& spriteName) const;
    /// Warns and gives nothing when the atlas has no sprite of that name.
    static std::shared_ptr<engine::Sprite> SpriteFormAtlas(const Atlas& atlas, const std::string& spriteName);
    void DeleteAtlas(const std::string& spriteAtlasPath) { m_pAtlasDic.erase(spriteAtlasPath); }
    bool IsCached(const std::string& spriteAtlasPath) const { return m_pAtlasDic.contains(spriteAtlasPath); }

    /// A sprite's name: the last part of its path.
    static std::string SpriteName(const engine::Sprite& sprite);

private:
    std::map<std::string, Atlas> m_pAtlasDic;
};

}  // namespace WFramework::Managers
