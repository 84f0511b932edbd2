#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

// The two music channels on one persistent object "BGMPlayer", made on first use. Main thread only.
class BGMPlayer : public engine::Component {
public:
    static BGMPlayer* GetInstance();
    static engine::AudioSource* GetLobbyAudioSource();
    static engine::AudioSource* GetIngameAudioSource();

    const std::string& BgmName() const { return bgmName_; }
    void SetBgmName(std::string name) { bgmName_ = std::move(name); }

private:
    std::string bgmName_;
};

}  // namespace game
