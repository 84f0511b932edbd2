/*
 * Turns item categories into sprite names and puts them on the badges beside the wind and on the
 * opponent's equipment panel. Both Show methods for pictures build names with FramePicture and
 * IconPicture and write them through SetSprite, which passes over images that are not there.
 * ShowOpponent also stores the three categories, and ShowOpponentCards later turns them into level
 * 1 item ids, so it has to come second.
 */
#include "src/duel/battle/hud/DuelEquipBadges.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "src/data/tables/GameData.h"
#include "src/duel/battle/ProfileEquipPanel.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

namespace {

void SetSprite(const engine::Handle<engine::Image>& image, const std::string& sprite) {
    if (engine::Image* i = image.Get()) i->SetSprite(sprite);
}

// An item id is the category followed by a two-digit level: category 12 gives 1201.
int LevelOne(int category) { return category * 100 + 1; }

}  // namespace

void DuelEquipBadges::Bind(engine::GameObject& root) {
    myEquipFrame = BaseWindow::Part<engine::Image>(root, "windAnimObj/myEquipFrame");
    myEquipArrow = BaseWindow::Part<engine::Image>(root, "windAnimObj/myEquipFrame/myEquipArrow");
    myEquipArrow1 = BaseWindow::Part<engine::Image>(root, "windAnimObj/myEquipFrame/myEquipArrow1");
    hisEquipFrame = BaseWindow::Part<engine::Image>(root, "windAnimObj/hisEquipFrame");
    hisEquipArrow = BaseWindow::Part<engine::Image>(root, "windAnimObj/hisEquipFrame/hisEquipArrow");
    hisEquipArrow1 = BaseWindow::Part<engine::Image>(root, "windAnimObj/hisEquipFrame/hisEquipArrow1");
    // The number in the part's name is the index in hisEquipInfo, which ties each image to its
    // entry in ShowOpponent's picture list.
    for (size_t i = 0; i < hisEquipInfo.size(); ++i)
        hisEquipInfo[i] =
            BaseWindow::Part<engine::Image>(root, ("equipInfo/hisEquipInfo" + std::to_string(i)).c_str());
    equipBrow = BaseWindow::Part<ProfileBow>(root, "equipInfo/equipBrow");
    equipArrow = BaseWindow::Part<ProfileArrow>(root, "equipInfo/equipArrow");
    equipSight = BaseWindow::Part<ProfileSight>(root, "equipInfo/equipSight");
}

std::string DuelEquipBadges::FramePicture(const Frames& frames, int category) {
    const GameData& data = GameData::GetInstance();
    auto it = data.ItemData.find(category);
    const int q = it != data.ItemData.end() ? static_cast<int>(it->second.quality) : 1;
    // Qualities count from 1 and frames from 0: quality 3 takes frames[2]. The clamp keeps the
    // index inside the four entries, so 0 takes the first and 5 the last.
    return frames[static_cast<size_t>(std::clamp(q, 1, 4) - 1)];
}

std::string DuelEquipBadges::IconPicture(int category) { return "icon/" + std::to_string(category); }

void DuelEquipBadges::ShowMine(const Frames& frames, int arrow) {
    SetSprite(myEquipFrame, FramePicture(frames, arrow));
    SetSprite(myEquipArrow, IconPicture(arrow));
    SetSprite(myEquipArrow1, IconPicture(arrow));
}

void DuelEquipBadges::ShowOpponent(const Frames& frames, int bow, int arrow, int sight) {
    SetSprite(hisEquipFrame, FramePicture(frames, arrow));
    SetSprite(hisEquipArrow, IconPicture(arrow));
    SetSprite(hisEquipArrow1, IconPicture(arrow));
    // The order is that of hisEquipInfo0 to 6, and the list needs as many entries as that array,
    // since the loop below indexes it by the array's size.
    const std::string pictures[] = {
        FramePicture(frames, bow),   IconPicture(bow),   FramePicture(frames, arrow), IconPicture(arrow),
        FramePicture(frames, sight), IconPicture(sight), IconPicture(arrow)};
    for (size_t i = 0; i < hisEquipInfo.size(); ++i) SetSprite(hisEquipInfo[i], pictures[i]);
    oppBow = bow;
    oppArrow = arrow;
    oppSight = sight;
}

void DuelEquipBadges::ShowOpponentCards() {
    // Before the first ShowOpponent the stored categories are 0, which would ask the cards for id
    // 1.
    if (ProfileBow* card = equipBrow.Get()) card->SetData(LevelOne(oppBow));
    if (ProfileArrow* card = equipArrow.Get()) card->SetData(LevelOne(oppArrow));
    if (ProfileSight* card = equipSight.Get()) card->SetData(LevelOne(oppSight));
}

}  // namespace game
