/*
 * Draws one ranking row from its record and keeps it current. Refresh stores a record, and Fill
 * redraws the whole row from it. Names and heads not yet held locally are requested over the
 * message bus; the answers come back to all rows, and each row compares the key with its own ids.
 * LadderCell adds the reward box through BindParts and FillBox.
 */
#include "src/challenge/rank/RankCell.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/challenge/rank/CareerLookup.h"
#include "src/challenge/rank/LadderPackWindow.h"
#include "src/data/player/UserData.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/social/SocialGraph.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/util/TextureDownloadUnit.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

constexpr const char* kDefaultHead = "head/head_1";

// A reverse search starting at position 0 can match only at the very start, so the rest of the
// text is not scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

const std::string* TextPayload(const funmsg::Payload& payload) { return PayloadAs<std::string>(payload); }

}  // namespace

// The order of the tests decides the kind: "12345" is numeric and so Facebook, "apple.01" is
// Apple, and any other text, such as "oAb_1", falls through to Wechat.
RankCell::SocialKind RankCell::Classify(const std::string& socialId) {
    if (GameUtil::IsNullOrEmpty(socialId)) return SocialKind::None;
    if (GameUtil::IsStringNumeric(socialId)) return SocialKind::Facebook;
    if (StartsWith(socialId, "apple")) return SocialKind::Apple;
    return SocialKind::Wechat;
}

// Repeats the tests of Classify for its last case; a new kind of id has to be added in both
// places.
bool RankCell::IsWechatId(const std::string& socialId) {
    return !socialId.empty() && !GameUtil::IsStringNumeric(socialId) && !StartsWith(socialId, "apple");
}

void RankCell::Awake() { BindParts(*GetGameObject()); }

void RankCell::BindParts(engine::GameObject& root) {
    head = TemplatePartHandle<engine::Image>(root, "head");
    headFrame = TemplatePartHandle<engine::Image>(root, "headFrame");
    flag = TemplatePartHandle<engine::Image>(root, "flag");
    playerName = TemplatePartHandle<engine::Text>(root, "playerName");
    rank = TemplatePartHandle<engine::Text>(root, "rank");
    coin = TemplatePartHandle<engine::Text>(root, "coin");
    if (auto* button = root.GetComponent<engine::Button>())
        button->OnClick().AddListener([this] { OnClickSelf(); });
}

void RankCell::Start() {
    engine::GameObject& object = *GetGameObject();
    canvas = object.GetComponent<engine::CanvasGroup>();
    // LateUpdate hides the row through this group, so one is added when the template has none.
    if (!canvas) canvas = object.AddComponent<engine::CanvasGroup>();
    myTransform = object.GetComponent<engine::RectTransform>();
    // The row expects to sit directly in the scrolling content, and that directly in the viewport.
    // If either is missing, LateUpdate returns early and the row is never hidden.
    if (engine::GameObject* content = object.Parent()) {
        pTransform = content->GetComponent<engine::RectTransform>();
        if (engine::GameObject* window = content->Parent())
            viewport = window->GetComponent<engine::RectTransform>();
    }
    started = true;
    Fill();
    // The coin line is the one text of the row that holds a translated word, so a language change
    // redraws nothing else.
    languageListener_ =
        engine::LocalizationTable::Instance().AddLanguageChangedListener([this] { FillCoin(); });
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    bus.Register(MessageDefine::Msg_HeadDownloaded, funmsg::Bind(this, &RankCell::OnHeadDownloaded));
    bus.Register(MessageDefine::Msg_FBRequested, funmsg::Bind(this, &RankCell::OnFBRequested));
    bus.Register(MessageDefine::Msg_HeadFrameChange, funmsg::Bind(this, &RankCell::OnHeadFrameChange));
    listening_ = true;
}

void RankCell::OnDestroy() {
    StopAllRoutines();
    if (languageListener_ != 0)
        engine::LocalizationTable::Instance().RemoveLanguageChangedListener(languageListener_);
    languageListener_ = 0;
    // A row destroyed before its Start has registered nothing. The removals below must name the
    // same methods as the registrations in Start.
    if (!listening_) return;
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    bus.Remove(MessageDefine::Msg_HeadDownloaded, funmsg::Bind(this, &RankCell::OnHeadDownloaded));
    bus.Remove(MessageDefine::Msg_FBRequested, funmsg::Bind(this, &RankCell::OnFBRequested));
    bus.Remove(MessageDefine::Msg_HeadFrameChange, funmsg::Bind(this, &RankCell::OnHeadFrameChange));
    listening_ = false;
}

void RankCell::Refresh(const RankCellData& newData) {
    if (newData == data_) return;
    data_ = newData;
    // Before Start the record is only stored; Start draws it.
    if (!started) return;
    // A flag still loading for the previous record would otherwise arrive later and replace the
    // new one.
    StopRoutine(flagLoad_);
    Fill();
}

bool RankCell::IsOwnRow() const {
    const std::string& me = UserData::GetInstance().user_id;
    // The empty check keeps rows without an id from counting as the player's own while no user id
    // is known.
    return !me.empty() && data_.user_id == me;
}

void RankCell::Fill() {
    uuid.clear();  // a key of the previous record must not match any more
    const SocialKind kind = Classify(data_.facebook_id);
    // Must be set before FillName and FillHead, which both read it.
    wechat = IsWechatId(data_.facebook_id);
    FillBox();
    FillName(kind);
    FillHead(kind);
    if (auto* frame = headFrame.Get()) frame->SetSprite("head/head_frame_" + std::to_string(data_.frame_id));
    if (auto* place = rank.Get()) place->SetText(data_.rank);
    FillCoin();
    FillFlag();
}

void RankCell::FillName(SocialKind kind) {
    engine::Text* text = playerName.Get();
    if (!text) return;
    const std::string fallback = GameUtil::IsNullOrEmpty(data_.user_name) ? data_.name : data_.user_name;
    // The name in the record is enough for Wechat rows, for rows without a social id, and while no
    // social login exists.
    if (wechat || kind == SocialKind::None || !SocialGraph::Instance().IsLoggedIn()) {
        text->SetText(fallback);
        return;
    }
    const std::string cached = UserData::GetInstance().GetRankFBName(data_.facebook_id);
    // The record's name stands in until the requested one arrives; OnFBRequested then replaces it.
    if (cached.empty()) {
        text->SetText(data_.user_name);
        if (kind == SocialKind::Facebook) Send(MessageDefine::Msg_RequesteFB, data_.facebook_id);
        return;
    }
    // Outside the ladder the own row prefers the local user name to the cached social one.
    text->SetText(!IsLadderRow() && IsOwnRow() ? UserData::GetInstance().user_name : cached);
    engine::Log::Info("FFFFFFFFFFFFF_RANKNAME: " + data_.facebook_id + "___" + cached);
}

void RankCell::FillHead(SocialKind kind) {
    // The sources go by rank: a chosen head, a Wechat picture, another social picture, then a
    // picture address alone. `uuid` is set just where a picture is looked up by key, so it stays
    // empty for a chosen head.
    if (data_.head_id != 0) {
        ShowHead("head/head_" + std::to_string(data_.head_id), true);
        return;
    }
    if (wechat) {
        uuid = data_.facebook_id;
        if (ShowCachedHead(uuid)) return;
        ShowHead(kDefaultHead, IsLadderRow());
        if (!data_.head_url.empty())
            Send(MessageDefine::Msg_DownLoadHead, std::make_shared<const TextureDownloadUnit>(uuid, data_.head_url));
        return;
    }
    if (kind != SocialKind::None) {
        uuid = data_.facebook_id;
        if (ShowCachedHead(uuid)) return;
        ShowHead(kDefaultHead, true);
        if (kind == SocialKind::Facebook) Send(MessageDefine::Msg_RequesteFB, data_.facebook_id);
        return;
    }
    if (!data_.head_url.empty()) {
        // Keyed by the player's id, not his display name: two players may share a name.
        uuid = data_.user_id;
        if (ShowCachedHead(uuid)) return;
        ShowHead(kDefaultHead, true);
        Send(MessageDefine::Msg_DownLoadHead, std::make_shared<const TextureDownloadUnit>(uuid, data_.head_url));
    }
}

// Returns false without touching the image, which lets the caller put up the default head and
// request the picture.
bool RankCell::ShowCachedHead(const std::string& key) {
    if (!UserData::GetInstance().HasHead(key)) return false;
    ShowHead(UserData::kDownloadedHeadSprite + key, true);
    return true;
}

void RankCell::ShowHead(const std::string& sprite, bool white) {
    engine::Image* image = head.Get();
    if (!image) return;
    image->SetSprite(sprite);
    if (white) image->SetColor(engine::Color::White());
}

void RankCell::FillCoin() {
    if (auto* text = coin.Get())
        text->SetText(engine::LocalizationTable::Instance().Translate("WIN") + "  " +
                      std::to_string(data_.gold));
}

void RankCell::FillFlag() {
    // The code is replaced in the stored record itself, before the flag's name is looked up from
    // it.
    if (data_.country == "TW") data_.country = "TPE";
    const std::string path = SDKManager::GetTWFlagName(data_.country);
    // The callback holds the image's handle and not the row, so a load that ends after the row is
    // gone changes nothing.
    engine::Handle<engine::Image> target = flag;
    flagLoad_ =
        StartRoutine(ResourcesManager::LoadAsync(path, [target, path](const std::shared_ptr<engine::Asset>&) {
            if (auto* image = target.Get()) image->SetSprite(path);
        }));
}

void RankCell::OnHeadDownloaded(const funmsg::Payload& payload) {
    const std::string* key = TextPayload(payload);
    // A picture may be keyed by the social id or by the user id, so each is accepted. The empty
    // key is refused first, since it would match a cleared `uuid`.
    if (!key || key->empty() || (*key != uuid && *key != data_.facebook_id && *key != data_.user_id)) return;
    // The own row takes over the head selected now, which may be newer than the one in the record.
    if (IsOwnRow()) data_.head_id = UserData::GetInstance().selectHead;
    if (data_.head_id != 0) {
        ShowHead("head/head_" + std::to_string(data_.head_id), true);
    } else if (!(!data_.facebook_id.empty() && ShowCachedHead(data_.facebook_id)) &&
               !ShowCachedHead(data_.user_id)) {
        ShowHead(kDefaultHead, true);
    }
}

void RankCell::OnFBRequested(const funmsg::Payload& payload) {
    const std::string* id = TextPayload(payload);
    if (!id || id->empty() || *id != data_.facebook_id) return;
    // The message carries only the id, so the name must already be stored in UserData when it is
    // sent.
    if (auto* text = playerName.Get()) text->SetText(UserData::GetInstance().GetRankFBName(*id));
}

void RankCell::OnHeadFrameChange(const funmsg::Payload&) {
    if (!IsOwnRow()) return;
    if (auto* frame = headFrame.Get()) {
        frame->SetSprite("head/head_frame_" + std::to_string(UserData::GetInstance().selectHeadFrame));
        frame->SetColor(engine::Color::White());
    }
}

float RankCell::Opacity() const {
    const engine::CanvasGroup* group = canvas.Get();
    return group ? group->Alpha() : 1.0f;
}

void RankCell::LateUpdate() {
    engine::CanvasGroup* group = canvas.Get();
    engine::RectTransform* row = myTransform.Get();
    engine::RectTransform* content = pTransform.Get();
    engine::RectTransform* window = viewport.Get();
    if (!group || !row || !content || !window) return;
    // Row and content positions add up to the row's place below the viewport's top edge, with y
    // falling downwards. Take a row from -50 to 50 around its position and a viewport 600 high: at
    // offset -650 its top is at -600, so it is hidden below; at -550 it shows; at 50 its bottom
    // reaches 0, so it is hidden above.
    const float offset = row->AnchoredPosition().y + content->AnchoredPosition().y;
    const engine::Rect rect = row->GetRect();
    const bool above = rect.YMin() + offset >= 0;
    const bool below = rect.YMax() + offset <= -window->GetRect().height;
    // Only the opacity changes. The object stays active, so this method keeps running and can show
    // the row again when it scrolls back.
    group->SetAlpha(above || below ? 0.0f : 1.0f);
}

void RankCell::OnClickSelf() {
    engine::Handle<RankCell> self(this);
    // Retry repeats the whole click, with the record the row holds by then, and does nothing if
    // the row has been destroyed.
    CareerLookup::Open(data_, IsOwnRow(), engine::Handle<engine::Object>(this), [self] {
        if (RankCell* row = self.Get()) row->OnClickSelf();
    });
}

void LadderCell::BindParts(engine::GameObject& root) {
    RankCell::BindParts(root);
    boxImg = TemplatePartHandle<engine::Image>(root, "boxImg");
    if (auto* image = boxImg.Get()) {
        // The box picture has its own button, separate from the row's, so a tap on it opens the
        // box contents and not the career.
        if (auto* button = image->GetGameObject()->GetComponent<engine::Button>())
            button->OnClick().AddListener([this] { OnClickBox(); });
    }
}

void LadderCell::FillBox() {
    engine::Image* image = boxImg.Get();
    if (!image) return;
    const bool hasBox = data_.rank_reward_box_id != 0;
    // Set both ways because a row can be refreshed from a record with a box to one without.
    image->GetGameObject()->SetActive(hasBox);
    if (hasBox) image->SetSprite(ResourcesPathGetter::GetChestPathByQuality(data_.rank_reward_box_quality));
}

void LadderCell::OnClickBox() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Copied so that the setup callback does not depend on the row, which may be refreshed or
    // destroyed.
    const ShopCardsData slot = data_.rand_reward_box_item;
    ui->Show(UIWindowName::LadderPack, true, [slot](BaseWindow* window) {
        if (auto* pack = dynamic_cast<LadderPackWindow*>(window)) pack->SetSlot(slot);
    });
}

}  // namespace game
