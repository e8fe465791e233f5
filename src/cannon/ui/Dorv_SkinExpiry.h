#pragma once
// Ends one-hour skin lends whose time is up. A lent skin that progress has earned meanwhile
// stays owned; only its window closes.

namespace pa::cannon {

enum class Dorv_SkinType { GunSkin, scenceSkin };

struct SkinExpiry {
    /// Runs the pass for one kind. With `swapScenery` an expired current scenery is replaced
    /// in the scene at once. Saves the record whenever anything changed; true then.
    static bool Run(Dorv_SkinType kind, bool swapScenery, bool log);
    /// Whether progress alone owns the skin.
    static bool EarnedByProgress(Dorv_SkinType kind, int index);
    /// Puts scenery `index` in place of the shown one; false when it is already shown or no
    /// scenery stands.
    static bool ShowScenery(int index);
};

}  // namespace pa::cannon
