#pragma once

#include <string>

#include "engine/core/Component.h"
#include "src/data/cache/EmailCellData.h"

namespace game {

// One row of the inbox: title, send date, the attachment mark, and the closed envelope with the unread dot
// or the open one. Tapping it marks the mail read in the cache (queued once for the read upload), shows the
// read state at once, sends "Msg_UpdateInboxDot" and opens `SingleEmail` with the mail. The panel sets
// `data` and calls Init. Layout parts: "title", "date" (Texts), "attachment", "icon" (Image), "unread", and a
// Button on the row. Main thread.
class InboxCell : public engine::Component {
public:
    EmailCellData data;
    std::string close = "mail/close";
    std::string open = "mail/open";

    void Awake() override;
    void Init();
    // Draws again from `mail`, the cache's record of the same mail.
    void Refresh(const EmailCellData& mail);
    void OnClickSelf();
    void DeleteEmail();

private:
    void DrawRead(bool read);
};

}  // namespace game
