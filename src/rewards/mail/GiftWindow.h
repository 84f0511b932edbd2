#pragma once

#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/cache/RewardData.h"
#include "src/data/replies/NetResponse.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class InboxCell;

// The inbox panel inside the mail window: one row per mail of DataCache::inboxData, fetched by the sync
// service each time the panel shows ("Msg_RequestInboxInfo", asked again 1 s after a false answer; logged
// out nothing is asked and the busy mark stays), and the read marks uploaded each time it hides
// ("Msg_UploadReadEmail"). "Delete all" removes the mails without attachment and "collect all" claims every
// attachment, each only once the server has answered "200"; a refusal changes nothing here either.
//
// Layout parts: "root" (the rows' parent), "waiting", "empty", "btnGetAll", "btnDeleteAll"; rows are made
// from kRowTemplate. Main thread.
class GiftWindow : public engine::Component {
public:
    static constexpr const char* kRowTemplate = "prefab/ui/mail/InboxCell";
    static constexpr float kRetrySeconds = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void RequstList();
    void OnClickDeleteAll();
    void SureDeleteAll();
    void OnClickGetAll();
    void OnClickClose();

    const std::vector<engine::Handle<InboxCell>>& cells() const { return cells_; }
    const std::vector<RewardData>& rewards() const { return rewards_; }

private:
    void Listen(bool on);
    void RequstInboxList();
    void OnGetInboxInfo(const funmsg::Payload& data);
    void CreateCells();
    void DestroyRows();
    void OnDeleteEmail(const funmsg::Payload& data);
    void OnGetRewqardEmail(const funmsg::Payload& data);
    void OnDeleteAllEmails(const NetResponse& response);
    void OnGetallRewards(const NetResponse& response);
    void SetShown(const char* part, bool on);

    std::vector<std::string> deleteIds_;
    std::vector<std::string> rewardIds_;
    std::vector<engine::Handle<InboxCell>> cells_;
    std::vector<RewardData> rewards_;
    bool listening_ = false;
};

}  // namespace game
