#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/duel/state/SinglePlayerData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// The name and head of one Wi-Fi player record, on the Wi-Fi room, match and result screens and the
// challenge history rows. Its optional children "myName" (text) and "head" (image) show the record: the
// stored head picture it names, else the player's social picture (asked for when not cached) or the first
// stored one; the social name while the social login is active, else `user_name` or `name`. It fills itself
// on its first frame and on every later showing, and changes afterwards only for the answers naming its own
// social id. Main thread.
class WifiPlayerInfoComponent : public engine::Component {
public:
    static constexpr const char* kDefaultHead = "head/head_1";

    engine::Handle<engine::Text> myName;
    engine::Handle<engine::Image> head;
    bool wechat = false;  // `facebook_id` holds a non-numeric id ("null" included)
    bool inited = false;

    const SinglePlayerData& playerData() const { return playerData_; }
    // Before the first frame; once filled, a new record fills the widget again at once.
    void SetPlayerData(const SinglePlayerData& record);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnNameChange(const std::string& ignored = "");
    void OnHeadChange(const std::string& ignored = "");

private:
    void Fill();
    void OnHeadDownloaded(const funmsg::Payload& data);
    void OnFBRequested(const funmsg::Payload& data);
    void ShowHead(const std::string& sprite);
    bool Mine(const funmsg::Payload& data) const;
    std::string FallbackName() const;

    SinglePlayerData playerData_;
    bool listening_ = false;
};

}  // namespace game
