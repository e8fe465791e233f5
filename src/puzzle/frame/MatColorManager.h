#pragma once
// The colour of each stacking slab. The walk blends through the colours of a colour set over a
// fixed number of slabs, then runs on into a random set, forwards or reversed, and offers the
// background pair of the current set.

#include "puzzle/frame/DataSetter.h"

#include "frame/WSingleton.h"

#include "engine/core/Math.h"

#include <vector>

namespace WFramework::Managers {

class MatColorManager final : public WSingleton<MatColorManager> {
public:
    /// Copies the current scene's background colours and colour sets (once a run).
    void OnSingletonInit() override;

    /// The lists are copied, so a scene change cannot take them away.
    void SetColorDataList(const std::vector<ColorData>& targetList);
    const std::vector<ColorData>& ColorDataList() const { return colorDataList; }
    /// Entry `index` of the current set in walking order; transparent black without a set.
    engine::Color GetColor(int index) const;
    /// Starts a new walk; StackColor becomes the first colour.
    void ResetGradientData();
    /// One slab's step. `bgGradient` tells whether the walk has just entered a new set.
    void ColorGradient(bool& bgGradient);
    void NextGradientRange(bool& bgGradient);
    void SetBackgroundColor(bool isRandom);

    engine::Color BgTopColor() const { return m_bgTopColor; }
    void SetBgTopColor(engine::Color color) { m_bgTopColor = color; }
    engine::Color BgBottomColor() const { return m_bgBottomColor; }
    void SetBgBottomColor(engine::Color color) { m_bgBottomColor = color; }
    engine::Color StackColor() const { return m_stackColor; }
    void SetStackColor(engine::Color color) { m_stackColor = color; }

    int ColorListIndex() const { return colorListIndex; }
    int ColorArrayIndex() const { return colorArrayIndex; }
    bool ReverseGradient() const { return reverseGradient; }
    const ColorData* CurrentColorData() const { return m_hasCurrent ? &currentColorData : nullptr; }

private:
    void LogWalk() const;
    int Segments() const;

    engine::Color m_bgTopColor{0.f, 0.f, 0.f, 0.f};
    engine::Color m_bgBottomColor{0.f, 0.f, 0.f, 0.f};
    engine::Color m_stackColor{0.f, 0.f, 0.f, 0.f};
    std::vector<engine::Color> backgroundColors;
    std::vector<ColorData> colorDataList;
    ColorData currentColorData;
    bool m_hasCurrent = false;
    engine::Color startColor{0.f, 0.f, 0.f, 0.f};
    engine::Color endColor{0.f, 0.f, 0.f, 0.f};
    int colorListIndex = 0;
    int colorArrayIndex = 0;
    int currentSegment = 0;
    bool reverseGradient = false;
};

}  // namespace WFramework::Managers
