#pragma once

#include <string>
#include <vector>

#include "src/data/records/PurchaseRecord.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/GatedWindow.h"

namespace game {

struct NetResponse;

// The restore of store purchases the server has not verified yet (window PurchaseRestore), opened by the
// home screen while the purchase journal holds entries. On entering it takes a copy of the journal and
// re-sends each entry's verification, newest first, with the entry's own identifier, order and receipt; an
// accepted entry is granted and shown by kind (a pack: coins, then cash, then its item, each pop-up after
// the previous one's "Msg_RewardAnimOver"; an offer or equipment: its item; anything else: cash) and then
// erased. The journal loses an entry only by its own order id and only on "200", "13" or "14": any other
// refusal, and "Cancel" after a transport failure, keep it for the next login. "Msg_RestoreClose" follows the
// window's exit. No controls of its own; the back key does nothing. Main thread.
class PurchaseRestoreWindow : public GatedWindow {
public:
    enum class Kind { Pack, Offer, Epic, Legendary, Cash };

    // By the identifier's words, the first that matches: "pack", "offer", "epic", "legendary", else cash.
    static Kind KindOf(const std::string& identifier);
    static int StepsOf(Kind kind) { return kind == Kind::Pack ? 3 : 1; }

    void OnDestroy() override;

    bool IsRestoring() const { return isRestoring; }
    int RestoreIndex() const { return restoreIndex; }

protected:
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidExit() override;

private:
    void Restore(int index);
    void PurchaseLogic();
    void OnCashSuccess(const NetResponse& response);
    void OnAnimOver0(const funmsg::Payload&);
    // Goes on with the next older entry; `settled` erases this one from the journal first.
    void RestoreNext(bool settled);
    void RestoreOver();
    void ReStoreAgain();
    void ListenToRewards(bool on);
    const PurchaseRecord& Current() const { return records[static_cast<size_t>(restoreIndex)]; }
    void ShowItem();
    static void ShowCash(int amount);
    static void ReportCashPack(const std::string& identifier);

    std::vector<PurchaseRecord> records;
    int restoreIndex = -1;
    bool isRestoring = false;
    int level = 1;
    int limit = 1;
    bool listening_ = false;
    bool showingRewards_ = false;  // this entry's pop-ups are up; other reward messages are not ours
};

}  // namespace game
