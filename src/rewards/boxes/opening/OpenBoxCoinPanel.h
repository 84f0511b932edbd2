#pragma once

#include <cstdint>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/rewards/boxes/opening/OpenBoxPanel.h"

namespace game {

class UICoinAnimation;

// The large coin panel of a box opening: counts from the balance before the box (or from `from`) and, after
// 0.7 s, flies coins into its counter point; the first landing ("Msg_FirstArrive") rolls the total over 2 s.
// Template parts: "nameTxt", "numTxt", "totalTxt" (Text, NumberChange), "anim" (UICoinAnimation, hidden),
// the points "SpawnPos" and "DstPos", "source" (AudioSource). Main thread only.
class OpenBoxCoinPanel : public OpenBoxPanel {
public:
    static constexpr float kRollSeconds = 2;

    int64_t from = -1;  // -1: start from the coin balance minus the count
    std::string coinSprite = "common/coin";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnFirstArrive(const funmsg::Payload& payload);

protected:
    void Listen(bool on) override;
    void OnFlyAway() override;

private:
    void Fly();
    void StopSound();

    engine::Handle<UICoinAnimation> anim_;
    engine::Handle<engine::GameObject> spawn_;
    engine::Handle<engine::GameObject> dst_;
    engine::Handle<engine::AudioSource> source_;
    int64_t start_ = 0;
    bool flying_ = false;
    bool rolled_ = false;
};

}  // namespace game
