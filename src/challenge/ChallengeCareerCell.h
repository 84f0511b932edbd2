#pragma once

#include <array>
#include <string>
#include <utility>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/cache/ChallengeRecordWrapper.h"

namespace game {

class WifiPlayerInfoComponent;

// One row of the challenge history: the opponent's card, the date, the final set points with the win, loss
// or draw marks, the totals of the three regular sets with a cup for each side that won or tied a set (an
// empty one for the side that lost it; none for a set not shot), and the shoot-off distances of a match that
// went to one. The window gives it its record right after making it; it fills itself on its first frame.
// Layout parts: "oppObj" with the card "oppObj/opp", "create_at", "selfScore", "oppScore", "selfWin",
// "oppWin", "selfDraw", "oppDraw", and for each side ("self", "opp") "<side>Cups/0..2", "<side>NoCups/0..2"
// and "<side>Scores/0..3". Main thread.
class ChallengeCareerCell : public engine::Component {
public:
    ChallengeRecord record;

    void Awake() override;
    void Start() override;
    void Init();

    // The total of set index `set` of `grades`: -1 when the set has no shot (or no list), else the sum of
    // its valid rings, 0 when that is negative.
    static int GetRoundScore(const ShotTable& grades, int set);
    int GetRoundScoreSelf(int set) const { return GetRoundScore(record.self_grades, set); }
    int GetRoundScoreOpp(int set) const { return GetRoundScore(record.opp_grades, set); }
    // The two whole numbers of a "a:b" score; 0:0 when it is not two.
    static std::pair<int, int> SplitScore(const std::string& score);
    // A valid first shoot-off shot as "5.12cm", else none.
    static std::string ShootOffText(const ShotTable& grades);

private:
    struct Side {
        engine::Handle<engine::Text> score;
        engine::Handle<engine::GameObject> win, draw;
        std::array<engine::Handle<engine::GameObject>, 3> cups, noCups;
        std::array<engine::Handle<engine::Text>, 4> scores;
    };
    void BindSide(engine::GameObject& root, const std::string& prefix, Side& side);

    engine::Handle<WifiPlayerInfoComponent> opp;
    engine::Handle<engine::GameObject> oppObj;
    engine::Handle<engine::Text> create_at;
    Side self_, opp_;
};

}  // namespace game
