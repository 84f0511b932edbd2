/*
 * Draws one mail row from its own copy of the mail and handles the tap on it. Init and Refresh
 * redraw the whole row, while a tap redraws just the read marks through DrawRead.
 */
#include "src/rewards/mail/InboxCell.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/rewards/mail/SingleEmailWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void InboxCell::Awake() {
    if (auto* button = GetGameObject()->GetComponent<engine::Button>())
        button->OnClick().AddListener([this] { OnClickSelf(); });
}

void InboxCell::Init() {
    engine::GameObject& root = *GetGameObject();
    if (auto* title = TemplatePart<engine::Text>(root, "title")) title->SetText(data.title);
    if (auto* date = TemplatePart<engine::Text>(root, "date")) date->SetText(data.send_date);
    if (engine::GameObject* mark = TemplateChild(root, "attachment")) mark->SetActive(data.have_attachment);
    DrawRead(data.have_read);
}

void InboxCell::DrawRead(bool read) {
    engine::GameObject& root = *GetGameObject();
    // The icon and the dot change together: a read mail gets `open` and no dot, an unread one
    // `close` and the dot.
    if (auto* icon = TemplatePart<engine::Image>(root, "icon")) icon->SetSprite(read ? open : close);
    if (engine::GameObject* dot = TemplateChild(root, "unread")) dot->SetActive(!read);
}

void InboxCell::Refresh(const EmailCellData& mail) {
    data = mail;
    Init();
}

void InboxCell::OnClickSelf() {
    // The cache is marked before the dot message goes out, so a listener that looks there finds
    // this mail read. The row's own copy is set as well, or a later Init would draw it unread
    // again.
    DataCache::Instance().ReadEmail(data.id);
    data.have_read = true;
    DrawRead(true);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_UpdateInboxDot);
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The mail is captured by value, already marked read, so the window's content does not depend
    // on this row staying alive.
    ui->Show(UIWindowName::SingleEmail, true, [mail = data](BaseWindow* window) {
        if (auto* single = dynamic_cast<SingleEmailWindow*>(window)) single->EData = mail;
    });
}

void InboxCell::DeleteEmail() { engine::Destroy(GetGameObject()); }

}  // namespace game
