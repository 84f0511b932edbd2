#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/cache/EntryCondom.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class SingleEntry;
class UIPageView;

// The mode chooser over the home screen's Match page (a component of its "ChoosePage" object): the online
// arenas or the hunting entries as a paged row of entry cells. A tapped cell starts matchmaking when the
// player can pay its fee and otherwise leads to the coin shop; a cell's rewarded video gives one free match,
// after which that arena's free match waits a day. Its model persists between showings; each showing refills
// the cells from the cached lists. The bus listeners live as long as the panel, so they also act while the
// chooser is hidden.
//
// Layout parts: "pvpPanel" with "pvpPanel/page" (UIPageView) whose content holds the arena cells
// (SingleEntry; cell i is arena i + 1), "huntingPanel" with "huntingPanel/huntingPage" likewise for the
// hunting entries, "btnBack". Main thread.
class HomeGameChoosePanel : public engine::Component {
public:
    enum class ChooseModel { PVP = 0, HUNTING = 1 };

    static constexpr int kFreeMatchCoolDown = 86400;  // seconds until a video's free match returns
    static constexpr const char* kVideo = "Rewarded-01";

    // The cell index the page view shows; kept across panels.
    static int lastIndex;

    // Called by the home screen after it has shown the chooser.
    void SetModel(ChooseModel md);
    void OnClickBack();  // hides the chooser
    void RefreshUI(const funmsg::Payload& = {});

    ChooseModel Model() const { return model; }
    bool IsInited() const { return isInited; }
    const std::vector<engine::Handle<SingleEntry>>& PvpEntrys() const { return pvpEntrys; }
    const std::vector<engine::Handle<SingleEntry>>& HuntingEntrys() const { return huntingEntrys; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Listen(bool on);
    void OnEntryInfoSuccess();
    void OnEntryHunting();
    void OnCurrentChange(int index);
    void OnClickEntryCell(const funmsg::Payload& data);
    void OnVideoOver(const funmsg::Payload& data);
    void ShowPage(const funmsg::Payload& data);
    // The entry of id `id` in `entryData`; null, logged, when the list lacks it.
    std::shared_ptr<EntryData> EntryOf(int id) const;
    // Not enough coins: the shop's coin section, or the pop-up that leads there.
    void GotoCoinShop();
    static void OpenMatch(bool freeMatch, bool huntingModel);
    // Takes the first index of `unlocked` and plays that cell's unlock; the index, or nullopt for none.
    static std::optional<int> PlayFirstUnlock(std::vector<int>& unlocked,
                                              const std::vector<engine::Handle<SingleEntry>>& cells);

    engine::Handle<engine::GameObject> pvpPanel;
    engine::Handle<engine::GameObject> huntingPanel;
    engine::Handle<UIPageView> page;
    engine::Handle<UIPageView> huntingPage;
    std::vector<engine::Handle<SingleEntry>> pvpEntrys;
    std::vector<engine::Handle<SingleEntry>> huntingEntrys;
    ChooseModel model = ChooseModel::PVP;
    bool isInited = false;
    std::optional<EntryCondom> entryData;
};

}  // namespace game
