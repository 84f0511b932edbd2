#pragma once

#include <array>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"

namespace game {

class ProfileArrow;
class ProfileBow;
class ProfileSight;

// The item pictures of a duel's battle window: the shooters' arrow badges beside the wind (quality frame
// and two icons each) and the seven pictures of the opponent's equipment panel (bow frame and icon, arrow
// frame and icon, sight frame and icon, arrow icon). A frame is the entry of `frames` for the quality of the
// item's category in GameData's ItemData (Normal first; unknown categories as Normal), an icon "icon/" and
// the category id. Layout parts under the window: "windAnimObj/myEquipFrame" with "myEquipArrow" and
// "myEquipArrow1", "windAnimObj/hisEquipFrame" with "hisEquipArrow" and "hisEquipArrow1", and
// "equipInfo/hisEquipInfo0".."6", and the panel's three cards "equipInfo/equipBrow", "equipArrow" and
// "equipSight". Main thread only.
class DuelEquipBadges {
public:
    using Frames = std::array<std::string, 4>;

    void Bind(engine::GameObject& window);

    static std::string FramePicture(const Frames& frames, int category);
    static std::string IconPicture(int category);

    void ShowMine(const Frames& frames, int arrow);
    // The opponent's pictures, by category; the categories are kept for his cards.
    void ShowOpponent(const Frames& frames, int bow, int arrow, int sight);
    // The opponent's cards at level 1 of his categories. Call it once the panel is shown: a card binds its
    // texts when it first becomes active, and the panel starts hidden.
    void ShowOpponentCards();

private:
    engine::Handle<engine::Image> myEquipFrame, myEquipArrow, myEquipArrow1;
    engine::Handle<engine::Image> hisEquipFrame, hisEquipArrow, hisEquipArrow1;
    std::array<engine::Handle<engine::Image>, 7> hisEquipInfo;
    engine::Handle<ProfileBow> equipBrow;
    engine::Handle<ProfileArrow> equipArrow;
    engine::Handle<ProfileSight> equipSight;
    int oppBow = 0, oppArrow = 0, oppSight = 0;
};

}  // namespace game
