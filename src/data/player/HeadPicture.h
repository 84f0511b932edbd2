#pragma once

#include <memory>
#include <string>

#include "engine/EngineFwd.h"

namespace game {

// How head displays draw a head or a frame: built-in head n is "head/head_" + n, frame n
// "head/head_frame_" + n, a downloaded picture is drawn from the player record's picture cache by its key.
// An image is coloured white whenever it gets a picture. Null images are skipped. Main thread.
class HeadPicture {
public:
    static constexpr const char* kDefaultHead = "head/head_1";
    // The player's own downloaded social picture; null: none.
    static inline std::shared_ptr<const std::string> ownPicture;

    static std::string BuiltIn(int head);
    static std::string Frame(int frame);
    static void Show(engine::Image* image, const std::string& sprite);
    // False, and the image unchanged, when nothing is cached under `key`.
    static bool ShowCached(engine::Image* image, const std::string& key);
    // Keeps a downloaded `picture` in the picture cache under `key` and draws it; false, and the image
    // unchanged, without a picture.
    static bool ShowDownloaded(engine::Image* image, const std::string& key,
                               const std::shared_ptr<const std::string>& picture);
};

}  // namespace game
