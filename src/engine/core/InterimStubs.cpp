// Weak stand-ins for module functions the host calls, until each module lands.
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderers.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIDraw.h"

#define PA_WEAK __attribute__((weak))

namespace engine {
namespace Graphics {
PA_WEAK void Start(const GraphicsOptions&) {}
PA_WEAK void Stop() {}
PA_WEAK void DrawFrame() {}
PA_WEAK bool PumpEvents() { return true; }
}  // namespace Graphics
namespace Audio {
PA_WEAK bool Start() { return false; }
PA_WEAK void Stop() {}
}  // namespace Audio
namespace Prefs {
PA_WEAK void Load() {}
PA_WEAK bool Save() { return true; }
}  // namespace Prefs
namespace Files {
PA_WEAK void SetDataDir(std::string) {}
PA_WEAK const std::string& DataDir() {
    static std::string dir = "/tmp";
    return dir;
}
}  // namespace Files
PA_WEAK RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}
PA_WEAK void RenderSettings::Describe(Fields<RenderSettings>&) {}
PA_WEAK void RectTransform::Describe(Fields<RectTransform>&) {}
PA_WEAK std::vector<Canvas*> Canvas::AllShown() { return {}; }
PA_WEAK void UIDrawList::Clear() { m_batches.clear(); }
PA_WEAK void UI::BuildDrawList(Canvas&, UIDrawList&) {}
}  // namespace engine
