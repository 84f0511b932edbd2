/*
 * Builds head sprite names and puts pictures on images. ShowDownloaded stores the picture in
 * UserData's heads, then ShowCached looks it up there and passes its sprite name to Show.
 */
#include "src/data/player/HeadPicture.h"

#include "engine/core/Color.h"
#include "engine/ui/Image.h"
#include "src/data/player/UserData.h"

namespace game {

std::string HeadPicture::BuiltIn(int head) { return "head/head_" + std::to_string(head); }

std::string HeadPicture::Frame(int frame) { return "head/head_frame_" + std::to_string(frame); }

void HeadPicture::Show(engine::Image* image, const std::string& sprite) {
    if (!image) return;
    image->SetSprite(sprite);
    image->SetColor(engine::Color::White());
}

bool HeadPicture::ShowCached(engine::Image* image, const std::string& key) {
    if (!UserData::GetInstance().HasHead(key)) return false;
    Show(image, UserData::kDownloadedHeadSprite + key);
    return true;
}

bool HeadPicture::ShowDownloaded(engine::Image* image, const std::string& key,
                                 const std::shared_ptr<const std::string>& picture) {
    // Checked before the store, so a missing picture never replaces one already cached under the
    // key.
    if (!picture) return false;
    UserData::GetInstance().heads[key] = picture;
    return ShowCached(image, key);
}

}  // namespace game
