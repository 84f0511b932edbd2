#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/data/cache/RankCellData.h"
#include "src/data/replies/NetResponse.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// A row of the national and global lists, one per RankCellData; LadderCell is the ladder lists' row. The list
// sets `data` before the row's first frame; the row then fills itself, follows language changes and the
// head, name and frame messages (every row hears them and keeps only its own keys), and each frame makes
// itself transparent while it lies wholly outside the list's visible window. It expects to sit under the
// scrolling content, itself under the visible window.
// Template parts: "head", "headFrame", "flag" (images), "playerName", "rank", "coin" (texts), and a button
// on the row's root bound to OnClickSelf. Main thread.
class RankCell : public engine::Component {
public:
    // The social id's kind (`facebook_id`), taken once per fill: None for empty or "null" in any case.
    enum class SocialKind { None, Facebook, Apple, Wechat };
    static SocialKind Classify(const std::string& socialId);
    // A WeChat id in the strict sense: any text that is not empty, not all digits and not "apple..." (so
    // "null" counts).
    static bool IsWechatId(const std::string& socialId);

    const RankCellData& data() const { return data_; }
    void SetData(RankCellData record) { data_ = std::move(record); }
    // Nothing for the record already held; else it is replaced and a started row stops its pending flag load
    // and fills itself again.
    void Refresh(const RankCellData& newData);

    // Opens the row's player's career: "career/info" for the local player's own row, else
    // "career/playerInfo".
    void OnClickSelf();

    bool Started() const { return started; }
    bool IsWechat() const { return wechat; }
    const std::string& Uuid() const { return uuid; }
    float Opacity() const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    // The ladder row differs in a few steps of the fill.
    virtual bool IsLadderRow() const { return false; }
    virtual void FillBox() {}
    virtual void BindParts(engine::GameObject& root);

    bool IsOwnRow() const;

    RankCellData data_;
    engine::Handle<engine::Image> head;
    engine::Handle<engine::Image> headFrame;
    engine::Handle<engine::Image> flag;
    engine::Handle<engine::Text> playerName;
    engine::Handle<engine::Text> rank;
    engine::Handle<engine::Text> coin;
    std::string uuid;  // key under which the row waits for a downloaded head picture
    bool wechat = false;
    bool started = false;
    engine::Handle<engine::CanvasGroup> canvas;
    engine::Handle<engine::RectTransform> myTransform;
    engine::Handle<engine::RectTransform> pTransform;  // the scrolling content
    engine::Handle<engine::RectTransform> viewport;    // the visible window

private:
    void Fill();
    void FillName(SocialKind kind);
    void FillHead(SocialKind kind);
    void FillCoin();
    void FillFlag();
    // A downloaded picture of UserData::heads under `key`, shown whole and white; false when none is cached.
    bool ShowCachedHead(const std::string& key);
    void ShowHead(const std::string& sprite, bool white);

    void OnHeadDownloaded(const funmsg::Payload& payload);
    void OnFBRequested(const funmsg::Payload& payload);
    void OnHeadFrameChange(const funmsg::Payload& payload);
    void OnCareer(const NetResponse& response);

    engine::RoutineHandle flagLoad_;
    int languageListener_ = 0;
    bool listening_ = false;
};

// A row of the ladder lists: a place's reward box picture beside the row, which opens the box's contents.
// Template part besides RankCell's: "boxImg" (an image with a button bound to OnClickBox).
class LadderCell : public RankCell {
public:
    void OnClickBox();

protected:
    bool IsLadderRow() const override { return true; }
    void FillBox() override;
    void BindParts(engine::GameObject& root) override;

private:
    engine::Handle<engine::Image> boxImg;
};

}  // namespace game
