#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/cache/AsymmetricBoxInfo.h"

namespace game {

// One box of the asymmetric arenas as their windows draw it: its picture by quality (11 to 19) and its
// common, rare and legendary card counts as "x" + count, each kind's group shown only when it holds cards.
// Main thread.
class AsymmetricBoxView {
public:
    static constexpr int kFirstQuality = 11;
    static constexpr int kKinds = 3;

    // The nine box pictures, quality 11 first.
    static std::vector<std::string> DefaultSprites();
    // The picture of `quality` in `sprites`; empty outside 11 to 19 (and outside the list).
    static std::string Sprite(const std::vector<std::string>& sprites, int quality);
    // The three counts of `box`; with `bonus`, raised by the current ladder rule's card bonus.
    static std::array<int, kKinds> Counts(const AsymmetricBoxInfo& box, bool bonus);

    // The picture at `image` and, for kind k, the group at groups[k] and its count text at counts[k], all
    // under `root`; missing parts are logged and skipped.
    void Bind(engine::GameObject& root, const char* image, const std::array<const char*, kKinds>& groups,
              const std::array<const char*, kKinds>& counts);
    // `box` null: the picture and every group hidden. A quality without a picture hides the picture.
    void Show(const AsymmetricBoxInfo* box, bool bonus, const std::vector<std::string>& sprites);

private:
    engine::Handle<engine::Image> image_;
    std::array<engine::Handle<engine::GameObject>, kKinds> groups_;
    std::array<engine::Handle<engine::Text>, kKinds> counts_;
};

}  // namespace game
