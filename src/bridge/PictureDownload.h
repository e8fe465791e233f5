#pragma once
// Promotion pictures for home-screen buttons. A picture comes from a fetcher: the desktop
// build has no network, so its fetcher reads resource pictures ("res://" or a bare resource
// path) and picture files on disk ("file://" or a file path). A test can inject its own.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class Sprite;
}  // namespace engine

namespace AndroidInvoke {

class PictureFetcher {
public:
    virtual ~PictureFetcher() = default;
    /// The whole picture at `url`, or none when it cannot be read.
    virtual std::shared_ptr<engine::Sprite> Fetch(const std::string& url) = 0;
    /// Reads local resources and files only.
    static PictureFetcher& Local();
};

/// Fetches the picture, waits a frame as a download would, then shows it on the button's image
/// at its native size and activates the button when it is inactive. A failed fetch, or a button
/// destroyed meanwhile, leaves everything as it was.
engine::Routine ShowPictureOnButton(engine::Ref<engine::Button> button, std::string url,
                                    PictureFetcher& fetcher = PictureFetcher::Local());

}  // namespace AndroidInvoke
