/*
 * Hands out one colour per slab by blending from startColor to endColor in equal steps, and keeps
 * a background pair beside it. OnSingletonInit copies the lists, ResetGradientData picks a set and
 * its first two colours, and a ColorGradient call then moves one step. When a blend is complete,
 * NextGradientRange makes the colour just reached the new start and fetches the next target. Until
 * ResetGradientData has found a set, both step methods leave the colours alone.
 */
#include "puzzle/frame/MatColorManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace WFramework::Managers {

void MatColorManager::OnSingletonInit() {
    WSingleton<MatColorManager>::OnSingletonInit();
    DataSetter* setter = DataSetter::Instance();
    if (!setter) return;
    backgroundColors = setter->backgroundColors;
    colorDataList = setter->isColorTesting ? setter->testColorDataList : setter->colorDataList;
}

// A walk under way goes on with its own copy in currentColorData; the new list counts when a set
// is next picked.
void MatColorManager::SetColorDataList(const std::vector<ColorData>& targetList) { colorDataList = targetList; }

engine::Color MatColorManager::GetColor(int index) const {
    if (!m_hasCurrent || currentColorData.colorArray.empty()) {
        engine::Log::Warning("Current ColorData not acquired(null)! Will return pure Black");
        return {0.f, 0.f, 0.f, 0.f};
    }
    int count = static_cast<int>(currentColorData.colorArray.size());
    // With 5 colours reversed, index 0 reads entry 4 and index 1 reads entry 3.
    int at = reverseGradient ? count - 1 - index : index;
    // The clamp lets a set of one colour answer GetColor(1) with that same colour.
    return currentColorData.colorArray[static_cast<size_t>(std::clamp(at, 0, count - 1))];
}

// At least 1, because ColorGradient divides by it.
int MatColorManager::Segments() const { return std::max(currentColorData.gradientSegments, 1); }

void MatColorManager::LogWalk() const {
    engine::Log::Info("ColorDataList index: " + std::to_string(colorListIndex) +
                      " it's colorArray index: " + std::to_string(colorArrayIndex) +
                      " isReverse: " + (reverseGradient ? "True" : "False"));
}

void MatColorManager::ResetGradientData() {
    if (colorDataList.empty()) {
        engine::Log::Warning("MatColorManager: no colour sets; slabs stay black");
        m_hasCurrent = false;
        m_stackColor = {0.f, 0.f, 0.f, 0.f};
        return;
    }
    DataSetter* setter = DataSetter::Instance();
    int count = static_cast<int>(colorDataList.size());
    if (setter && setter->setBeginColorData) {
        colorListIndex = std::clamp(setter->beginColorListIndex, 0, count - 1);
    } else {
        colorListIndex = engine::Random::Range(0, count);
    }
    reverseGradient = engine::Random::Range(0, 2) == 1;
    currentColorData = colorDataList[static_cast<size_t>(colorListIndex)];
    m_hasCurrent = true;
    // GetColor reads m_hasCurrent, currentColorData and reverseGradient, so all three must be set
    // before this call.
    startColor = GetColor(0);
    // The index belongs to endColor, the colour being blended towards, not to startColor.
    colorArrayIndex = 1;
    currentSegment = 0;
    m_stackColor = startColor;
    endColor = GetColor(1);
    LogWalk();
}

void MatColorManager::ColorGradient(bool& bgGradient) {
    bgGradient = false;
    if (!m_hasCurrent) return;
    currentSegment += 1;
    // With 4 segments the steps give 0.25, 0.5, 0.75 and 1; the fourth lands on endColor and
    // starts the next range.
    float t = static_cast<float>(currentSegment) / static_cast<float>(Segments());
    m_stackColor = engine::Color::Lerp(startColor, endColor, std::clamp(t, 0.f, 1.f));
    if (t >= 1.f) {
        m_stackColor = endColor;
        currentSegment = 0;
        NextGradientRange(bgGradient);
    }
}

void MatColorManager::NextGradientRange(bool& bgGradient) {
    bgGradient = false;
    if (!m_hasCurrent) return;
    if (colorArrayIndex < static_cast<int>(currentColorData.colorArray.size()) - 1) {
        colorArrayIndex += 1;
    } else {
        colorArrayIndex = 0;
        colorListIndex = engine::Random::Range(0, static_cast<int>(colorDataList.size()));
        reverseGradient = engine::Random::Range(0, 2) == 1;
        currentColorData = colorDataList[static_cast<size_t>(colorListIndex)];
        // Set on every new pick, even if chance picks the same set again.
        bgGradient = true;
    }
    // The old target becomes the start, so the last colour of one set blends into the first of the
    // next without a jump.
    startColor = endColor;
    endColor = GetColor(colorArrayIndex);
    LogWalk();
}

void MatColorManager::SetBackgroundColor(bool isRandom) {
    if (!isRandom) {
        if (!m_hasCurrent) return;
        m_bgTopColor = currentColorData.bgTopColor;
        m_bgBottomColor = currentColorData.bgBottomColor;
        return;
    }
    int n = static_cast<int>(backgroundColors.size());
    if (n == 0) {
        engine::Log::Warning("MatColorManager: no background colours");
        return;
    }
    int r = engine::Random::Range(0, n);
    m_bgTopColor = backgroundColors[static_cast<size_t>(r)];
    // The bottom colour lies two entries further on, wrapping round: with n = 5 and r = 4 it is
    // entry 1.
    m_bgBottomColor = backgroundColors[static_cast<size_t>((r + 2) % n)];
}

}  // namespace WFramework::Managers
