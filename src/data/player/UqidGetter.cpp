/*
 * Answers the device id kept in the settings, or else the platform's, which is stored only when
 * not empty, so a later call can ask again.
 */
#include "src/data/player/UqidGetter.h"

#include "engine/core/Settings.h"
#include "src/data/player/PlayerLinks.h"

namespace game {

std::string UqidGetter::GetUqid() {
    engine::Settings& settings = engine::Settings::Instance();
    std::string id = settings.GetString(kSettingKey, "");
    if (!id.empty()) return id;
    id = PlayerLinks::DeviceId();
    if (!id.empty()) settings.SetString(kSettingKey, id);
    return id;
}

}  // namespace game
