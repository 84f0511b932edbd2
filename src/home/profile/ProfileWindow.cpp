/*
 * Shows a player's career card and runs the paid career reset. OnEnter opens the career tab and
 * has Init fill the parts from the cached own career and user data, or from the opener's record
 * and ranking row. A Facebook name or picture not yet at hand is requested over the bus, and a
 * notice handler completes the part later. A reset passes from the confirm dialog through
 * OnClickSure and SendReset to its reply, which updates cache and cash before Init fills the
 * window again.
 */
#include "src/home/profile/ProfileWindow.h"

#include <string>
#include <utility>

#include "engine/anim/WaitForTween.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"
#include "src/data/cache/CareerCondom.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/HeadPicture.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/home/profile/ProfileSlide.h"
#include "src/home/profile/ResetSureWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/social/SocialGraph.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/util/TextureDownloadUnit.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/store/CoinShopWindow.h"
#include "src/verararo/GameShare.h"

namespace game {

// The lambda runs during static initialization, so the hook is registered without any window
// existing; the bool is only there to give it an initializer. The flag is static and outlives a
// window, hence the separate reset.
[[maybe_unused]] const bool kOnHomeReset = [] {
    GameSingletons::OnReset([] { ProfileWindow::IsOnHome = false; });
    return true;
}();

namespace {

const std::string* TextPayload(const funmsg::Payload& payload) { return PayloadAs<std::string>(payload); }

// The key of the local player's downloaded picture.
std::string OwnPictureKey() {
    const UserData& user = UserData::GetInstance();
    // The Facebook id wins; the user id serves accounts without one, such as a login whose picture
    // is stored under the player's own id.
    return user.facebook_id.empty() ? user.user_id : user.facebook_id;
}

}  // namespace

// ---- Creation.

void ProfileWindow::Awake() {
    ProfileSlideWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    CareerPanel = engine::Handle<engine::GameObject>(TemplateChild(root, "Bg/CareerPanel"));
    EquipPanel = engine::Handle<engine::GameObject>(TemplateChild(root, "Bg/EquipPanel"));
    const std::string career = "Bg/CareerPanel/";
    bowImg = TemplatePartHandle<engine::Image>(root, career + "bowImg");
    arrowImg = TemplatePartHandle<engine::Image>(root, career + "arrowImg");
    sightImg = TemplatePartHandle<engine::Image>(root, career + "sightImg");
    // The same arrow is shown on both tabs, so this second image lies under the equipment panel
    // and FillStatistics sets the two alike.
    arrowImg1 = TemplatePartHandle<engine::Image>(root, "Bg/EquipPanel/arrowImg1");
    weekWinTxt = TemplatePartHandle<engine::Text>(root, career + "weekWinTxt");
    recordTxt = TemplatePartHandle<engine::Text>(root, career + "recordTxt");
    rateTxt = TemplatePartHandle<engine::Text>(root, career + "rateTxt");
    tenPointTxt = TemplatePartHandle<engine::Text>(root, career + "tenPointTxt");
    bestShootOffTxt = TemplatePartHandle<engine::Text>(root, career + "bestShootOffTxt");
    twoRoundWonTxt = TemplatePartHandle<engine::Text>(root, career + "twoRoundWonTxt");
    careerToogle = TemplatePartHandle<engine::Toggle>(root, "Bg/careerToogle");
    resetBtn = TemplatePartHandle<engine::Button>(root, "Bg/resetBtn");
    challengeBtn = TemplatePartHandle<engine::Button>(root, "Bg/challengeBtn");
    idTxt = TemplatePartHandle<engine::Text>(root, "Bg/idTxt");
    editPen = engine::Handle<engine::GameObject>(TemplateChild(root, "Bg/editPen"));
    myName = TemplatePartHandle<engine::Text>(root, "Bg/myName");
    flag = TemplatePartHandle<engine::Image>(root, "Bg/flag");
    head = TemplatePartHandle<engine::Image>(root, "Bg/head");
    headFrame = TemplatePartHandle<engine::Image>(root, "Bg/headFrame");
    BindButton("Bg/btnClose", [this] { OnClickClose(); });
    // Head and flag are both images and buttons. They stay bound for another player's card too, so
    // the handlers themselves check IsSelf.
    BindButton("Bg/head", [this] { OnClickChangeHead(); });
    BindButton("Bg/flag", [this] { OnClickFlag(); });
    BindButton("Bg/resetBtn", [this] { OnClickReset(); });
    BindButton("Bg/challengeBtn", [this] { OnClickChallengeRecord(); });
}

void ProfileWindow::Start() {
    BaseWindow::Start();
    // From here on a tap on the toggle switches the panels; OnEnter sets the toggle silently and
    // makes the same call by hand.
    if (engine::Toggle* toggle = careerToogle.Get())
        toggle->OnValueChanged().AddListener([this](bool b) { OnCareerChange(b); });
}

// ---- Bus.

void ProfileWindow::Listen(bool on) {
    // One table serves both registering and removing, so the two sets can't drift apart. The
    // handlers share one signature, which is why those for nation and frame take a payload they
    // ignore and Init passes them an empty one.
    static constexpr std::pair<const char*, void (ProfileWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_HomeShowPage, &ProfileWindow::OnShowShop},
        {MessageDefine::Msg_NationUpdate, &ProfileWindow::OnNationChange},
        {MessageDefine::Msg_HeadDownloaded, &ProfileWindow::OnHeadDownloaded},
        {MessageDefine::Msg_FBRequested, &ProfileWindow::OnFBRequested},
        {MessageDefine::Msg_HeadFrameChange, &ProfileWindow::OnHeadFrameChange},
    };
    Bus().Listen(on, this, table);
}

// ---- Life cycle.

void ProfileWindow::OnEnter() {
    ProfileSlideWindow::OnEnter();
    // Every showing opens on the career tab, so the equipment panels fill themselves from this record.
    if (engine::Toggle* toggle = careerToogle.Get()) toggle->SetIsOnWithoutNotify(true);
    // The silent toggle change above raises no event, so the panels are switched explicitly; this
    // also works when the toggle is missing.
    OnCareerChange(true);
    Init();
}

void ProfileWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    IsOnHome = false;
    gotoShop = false;
    // A cached window would otherwise open its next showing with the last player's record and row.
    // Clearing uuid also drops the picture key that OnHeadChange chose for that player.
    IsSelf = true;
    ShowChallenge = true;
    CData = {};
    RData.reset();
    uuid.clear();
}

void ProfileWindow::OnBack() {
    if (Interactable()) OnClickClose();
}

// ---- Filling.

void ProfileWindow::Init() {
    // Runs at every showing and again after a reset. The own card copies its record from the cache
    // first, because the reset button and the statistics below read CData.
    if (IsSelf) {
        const std::optional<CareerData>& own = DataCache::Instance().careerData;
        if (own) {
            CData = *own;
        } else {
            // CData then keeps what it held, and the rest of the card is still filled.
            engine::Log::Error("Profile: no own career is cached; the opener stores \"career/info\" first");
        }
        if (engine::Button* button = challengeBtn.Get()) button->GetGameObject()->SetActive(ShowChallenge);
        SetShown(resetBtn, true);
        SetShown(editPen.Get(), true);
        // An empty career leaves nothing to reset, so the button stays visible but can't be
        // pressed.
        if (engine::Button* button = resetBtn.Get()) button->SetInteractable(!CData.empty);
    } else {
        SetShown(editPen.Get(), false);
        SetShown(resetBtn, false);
        SetShown(challengeBtn, false);
        // Without a row the frame falls back to id 0. The own frame is set at the end instead,
        // through the handler that also serves the frame notice.
        SetFrame(RData ? RData->frame_id : 0);
    }
    FillStatistics();
    OnNationChange({});
    OnNameChange();
    OnHeadChange();
    if (IsSelf) OnHeadFrameChange({});
}

void ProfileWindow::FillStatistics() {
    const auto write = [](engine::Handle<engine::Text>& part, const std::string& text) {
        if (engine::Text* t = part.Get()) t->SetText(text);
    };
    write(idTxt, "ID:" + CData.guest_id);
    write(recordTxt, CData.record);
    write(rateTxt, CData.rate);
    write(bestShootOffTxt, CData.best_shoot_off);
    write(tenPointTxt, std::to_string(CData.ten_point));
    write(twoRoundWonTxt, std::to_string(CData.two_round_won));
    // Only the weekly win is formatted for the player's culture; the two counts above are written
    // as plain digits.
    write(weekWinTxt,
          engine::NumberFormat::Format("{0:N0}", CData.weekly_win, ProjectConst::GetCurrentCulture()));
    const GameData& data = GameData::GetInstance();
    // The ids pass through the game tables' Valid lookups first, and the icon is chosen from the
    // id these return, not from the raw one in the record.
    SetIcon(bowImg, data.ValidBowLevel(CData.bow));
    SetIcon(arrowImg, data.ValidArrowLevel(CData.arrow));
    SetIcon(arrowImg1, data.ValidArrowLevel(CData.arrow));
    SetIcon(sightImg, data.ValidSightLevel(CData.sight));
}

// A level id's first three digits are its category, which names the icon.
void ProfileWindow::SetIcon(engine::Handle<engine::Image>& image, int levelId) {
    // Level id 10203 gives "102" and so the sprite "icon/102"; an id shorter than three digits is
    // used whole, since substr stops at the end.
    if (engine::Image* i = image.Get()) i->SetSprite("icon/" + std::to_string(levelId).substr(0, 3));
}

void ProfileWindow::OnNationChange(const funmsg::Payload&) {
    std::string code =
        IsSelf ? UserData::GetInstance().GetNation() : (RData ? RData->country : std::string());
    // Covers an own nation not set, a row without a country and no row at all.
    if (GameUtil::IsNullOrEmpty(code)) code = SDKManager::kUnknownFlagNation;
    engine::Image* image = flag.Get();
    if (!image) return;
    image->SetSprite(SDKManager::GetTWFlagSprite(code).value_or(""));
}

void ProfileWindow::OnNameChange() {
    const UserData& user = UserData::GetInstance();
    const LoginType login = DataCache::Instance().loginType;
    if (IsSelf) {
        if (login == LoginType::LoginWechat) {
            // For a WeChat login the shown name is held in the same field as a Facebook name.
            SetName(user.facebook_name);
        } else if (login == LoginType::LoginFacebook && SocialGraph::Instance().IsLoggedIn()) {
            if (user.facebook_name.empty()) {
                // The account name stands in until OnFBRequested brings the Facebook name for the
                // id requested on the next line.
                SetName(user.user_name);
                Bus().RunListener(MessageDefine::Msg_RequesteFB, user.facebook_id);
            } else {
                SetName(user.facebook_name);
            }
        } else {
            SetName(user.user_name);
        }
        return;
    }
    // With no row a default one is used, so the code below needs no further test for it.
    const RankCellData row = RData.value_or(RankCellData{});
    // Facebook names of other players are looked up only when the local player is logged in with
    // Facebook; otherwise the row's own names are used.
    if (!row.facebook_id.empty() && login == LoginType::LoginFacebook) {
        const std::string cached = user.GetRankFBName(row.facebook_id);
        if (!cached.empty()) {
            SetName(cached);
            return;
        }
        // Nothing cached yet: the row's name is shown at once, and a numeric id is also requested,
        // so that OnFBRequested can replace it.
        SetName(row.user_name);
        if (GameUtil::IsStringNumeric(row.facebook_id))
            Bus().RunListener(MessageDefine::Msg_RequesteFB, row.facebook_id);
        return;
    }
    SetName(GameUtil::IsNullOrEmpty(row.user_name) ? row.name : row.user_name);
}

void ProfileWindow::OnHeadChange() {
    const UserData& user = UserData::GetInstance();
    if (IsSelf) {
        const LoginType login = DataCache::Instance().loginType;
        // A chosen built-in head comes before any downloaded picture, whatever the login;
        // OnHeadDownloaded keeps the same precedence, so a late download can't displace the
        // choice.
        if (user.selectHead != 0) {
            SetHead(HeadPicture::BuiltIn(user.selectHead));
        } else if (login == LoginType::LoginWechat) {
            SetCachedHead(OwnPictureKey());
        } else if (login == LoginType::LoginFacebook) {
            // Both the loaded texture and a cache entry under the Facebook id are needed; if
            // either is missing, the default head is shown while the picture is requested.
            if (GameShare::player1Tex && user.HasHead(user.facebook_id)) {
                SetCachedHead(user.facebook_id);
            } else {
                SetHead(kDefaultHead);
                if (!user.facebook_id.empty())
                    Bus().RunListener(MessageDefine::Msg_RequesteFB, user.facebook_id);
            }
        } else {
            SetHead(kDefaultHead);
        }
        return;
    }
    if (!RData) return;
    const RankCellData& row = *RData;
    // Same order as for the own head: the built-in head, then a picture, here keyed by user id or
    // Facebook id depending on what the row has.
    if (row.head_id != 0) {
        SetHead(HeadPicture::BuiltIn(row.head_id));
    } else if (row.facebook_id.empty()) {
        if (row.head_url.empty()) return;
        // Keyed by the player's id, not his display name: two players may share a name.
        uuid = row.user_id;
        if (SetCachedHead(uuid)) return;
        SetHead(kDefaultHead);
        // The request carries uuid as its key, the id by which OnHeadDownloaded recognizes the
        // finished picture.
        Bus().RunListener(MessageDefine::Msg_DownLoadHead,
                          std::make_shared<const TextureDownloadUnit>(uuid, row.head_url));
    } else {
        uuid = row.facebook_id;
        if (SetCachedHead(uuid)) return;
        if (GameUtil::IsStringNumeric(row.facebook_id))
            Bus().RunListener(MessageDefine::Msg_RequesteFB, row.facebook_id);
    }
}

void ProfileWindow::OnHeadDownloaded(const funmsg::Payload& data) {
    // Notices without a text id, or with an empty one, are ignored; an empty id would otherwise
    // equal the empty uuid or Facebook id of a player who has none.
    const std::string* id = TextPayload(data);
    if (!id || id->empty()) return;
    const UserData& user = UserData::GetInstance();
    if (IsSelf) {
        // The notice goes out for any downloaded picture, so those of other players are dropped
        // here.
        if (*id != user.facebook_id && *id != user.user_id) return;
        if (user.selectHead != 0) {
            SetHead(HeadPicture::BuiltIn(user.selectHead));
        } else if (!SetCachedHead(OwnPictureKey())) {
            SetHead(kDefaultHead);
        }
        return;
    }
    if (!RData) return;
    const RankCellData& row = *RData;
    if (*id != uuid && *id != row.facebook_id && *id != row.user_id) return;
    if (row.head_id != 0) {
        // The cache is asked under the same key that OnHeadChange used, Facebook id before user
        // id, and not under the id in the notice.
        SetHead(HeadPicture::BuiltIn(row.head_id));
    } else if (!SetCachedHead(row.facebook_id.empty() ? row.user_id : row.facebook_id)) {
        SetHead(kDefaultHead);
    }
}

void ProfileWindow::OnFBRequested(const funmsg::Payload& data) {
    const std::string* id = TextPayload(data);
    if (!id || id->empty()) return;
    const UserData& user = UserData::GetInstance();
    if (IsSelf) {
        // Completes only the name. An answer for a different id, perhaps requested for an earlier
        // showing, changes nothing.
        if (*id == user.facebook_id) SetName(user.facebook_name);
    } else if (RData && *id == RData->facebook_id) {
        SetName(user.GetRankFBName(*id));
    }
}

// Another player's frame is set once, by Init.
void ProfileWindow::OnHeadFrameChange(const funmsg::Payload&) {
    if (IsSelf) SetFrame(UserData::GetInstance().selectHeadFrame);
}

void ProfileWindow::SetName(const std::string& text) {
    if (engine::Text* t = myName.Get()) t->SetText(text);
}

void ProfileWindow::SetHead(const std::string& sprite) { HeadPicture::Show(head.Get(), sprite); }

bool ProfileWindow::SetCachedHead(const std::string& key) { return HeadPicture::ShowCached(head.Get(), key); }

void ProfileWindow::SetFrame(int frame) { HeadPicture::Show(headFrame.Get(), HeadPicture::Frame(frame)); }

// ---- Buttons.

void ProfileWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, true);
}

void ProfileWindow::OnCareerChange(bool b) {
    // Exactly one of the two panels is active after this call, so it can be repeated freely.
    SetShown(CareerPanel.Get(), b);
    SetShown(EquipPanel.Get(), !b);
}

void ProfileWindow::OnClickChangeHead() {
    if (!IsSelf) return;
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::SelectHead);
}

void ProfileWindow::OnClickFlag() {
    if (!IsSelf) return;
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::Flag);
}

void ProfileWindow::OnClickChallengeRecord() {
    if (!HttpNetWork::isLogin) return;
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The manager is checked before this point, so the window is never closed without the
    // challenge record being asked for.
    ui->Close(WindowName(), true, false);
    ui->Close(UIWindowName::Top);
    ui->Show(UIWindowName::ChallengeRecord);
}

void ProfileWindow::OnClickReset() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    const std::optional<CareerData>& own = DataCache::Instance().careerData;
    // The cached career's price comes first because OnClickSure compares and charges that one;
    // CData's is the fallback.
    const int cost = own ? own->cost_cash : CData.cost_cash;
    // The dialog runs its action only after its own exit, and the profile may be gone by then. The
    // handle lets both lambdas find that out, where a raw pointer would dangle.
    engine::Handle<ProfileWindow> self(this);
    ui->Show(UIWindowName::ResetSure, true, [self, cost](BaseWindow* window) {
        auto* dialog = dynamic_cast<ResetSureWindow*>(window);
        if (!dialog) return;
        dialog->cost = cost;
        dialog->OnClickContinueButton = [self] {
            if (ProfileWindow* profile = self.Get()) profile->OnClickSure();
        };
    });
}

// ---- The reset.

void ProfileWindow::OnClickSure() {
    const std::optional<CareerData>& own = DataCache::Instance().careerData;
    if (!own) {
        engine::Log::Error("Profile: no own career is cached; the reset is not sent");
        return;
    }
    // Cash equal to the cost is enough: at a cost of 50, 50 goes on to the reset and 49 leads to
    // the shop.
    if (UserData::GetInstance().GetCash() < own->cost_cash) {
        CoinShopWindow::gotoPage = ShopPageEnum::Cash;
        // This window listens to the same notice: OnShowShop closes it if it was opened on the
        // home page.
        Bus().RunListener(MessageDefine::Msg_HomeShowPage, HomePageEnum::Shop);
        return;
    }
    UIManager* ui = UIManager::Instance();
    // Tested before the waiting window opens; with no client no reply would come to close it
    // again.
    if (!ui || !HttpNetWork::GetInstance()) {
        engine::Log::Error("Profile: no window manager or server client; the reset is not sent");
        return;
    }
    ui->Show(UIWindowName::Waiting, false);
    SendReset();
}

void ProfileWindow::SendReset() {
    // Must precede the request: these balances are what a lost reply is later checked against.
    spend_ = LostSpend::Before();
    if (HttpNetWork* net = HttpNetWork::GetInstance())
        net->ResetCareerInfo(NetCallback::Bind(this, &ProfileWindow::OnResetCareerInfo));
}

void ProfileWindow::OnResetCareerInfo(const NetResponse& data) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // An error here doesn't tell whether the server made the reset, so the balance check decides
    // between the two callbacks. The second goes back through OnClickSure, so price and cash are
    // tested again before anything is sent.
    if (data.IsError) {
        // Never sent again blind: a reset that landed has been paid for.
        ui->Close(UIWindowName::Waiting);
        engine::Handle<ProfileWindow> self(this);
        spend_.Check(
            self, data.Error,
            [self] {
                if (ProfileWindow* profile = self.Get()) profile->ResetLanded();
            },
            [self] {
                if (ProfileWindow* profile = self.Get()) profile->OnClickSure();
            });
        return;
    }
    ui->Close(UIWindowName::Waiting);
    const std::optional<CareerCondom> reply = CareerCondom::Read(data.Data, JsonMapper::Mode::Plain);
    // Success takes a readable reply, code "200" and a career record; with any of them lacking,
    // cache and cash stay untouched.
    if (!reply || reply->code != "200" || !reply->data) {
        if (reply && reply->code == "200")
            engine::Log::Error("Profile: the reset reply does not read (" + reply->error +
                               "); nothing changed");
        Tips::Single(data.Error, "Continue", nullptr);
        return;
    }
    Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{"reset_success", false});
    std::optional<CareerData>& own = DataCache::Instance().careerData;
    // The price must be read before the new record overwrites the cache, since that record brings
    // its own cost. With 50 cached, 120 cash becomes 70 even if the new record says 100.
    const int paid = own ? own->cost_cash : 0;
    UserData& user = UserData::GetInstance();
    user.SetCash(user.GetCash() - paid, true);
    own = *reply->data;
    Statistics::GA_SourceEvent(ResourceFlow::Sink, "cash", static_cast<float>(paid), "cashItem",
                               "resetCareer");
    // Copies the new record into CData and sets the reset button anew, as an emptied career
    // disables it.
    Init();
    Tips::Single(Tips::Term("Reset success!"), "Continue", nullptr);
}

void ProfileWindow::ResetLanded() {
    // The lost reply held the new career, so it is fetched separately; the success tip doesn't
    // wait for it.
    if (HttpNetWork* net = HttpNetWork::GetInstance())
        net->GetCareerInfo(NetCallback::Bind(this, &ProfileWindow::OnCareerAfterReset));
    Tips::Single(Tips::Term("Reset success!"), "Continue", nullptr);
}

void ProfileWindow::OnCareerAfterReset(const NetResponse& data) {
    const std::optional<CareerCondom> reply =
        data.IsError ? std::nullopt : CareerCondom::Read(data.Data, JsonMapper::Mode::Plain);
    if (!reply || reply->code != "200" || !reply->data) {
        engine::Log::Warning("Profile: the career after the reset could not be fetched; it shows at the next opening");
        return;
    }
    // The cache comes first because Init takes the own record from there.
    DataCache::Instance().careerData = *reply->data;
    Init();
}

// ---- Leaving for the shop.

void ProfileWindow::OnShowShop(const funmsg::Payload& data) {
    const HomePageEnum* page = PayloadAs<HomePageEnum>(data);
    // Reacts only to the shop page, and only for a profile opened on the home page.
    if (!page || *page != HomePageEnum::Shop || gotoShop || !IsOnHome) return;
    // Set before closing, so a second notice during the exit doesn't close the window again;
    // OnDidExit clears it.
    gotoShop = true;
    CoinShopWindow::gotoPage = ShopPageEnum::Cash;
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

}  // namespace game
