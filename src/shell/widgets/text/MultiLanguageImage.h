#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// A picture chosen by the current language: the raw picture on the same object shows `textures` at the
// language's index ("English", 2, for a language outside the table). Applied on the first frame, on every
// later showing, and whenever the localisation table's language changes.
class MultiLanguageImage : public engine::Component {
public:
    static constexpr int kFallbackIndex = 2;

    std::vector<std::string> textures;  // texture names, one per language index

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The index for the localisation table's current language.
    int LanguageIndex() const;

private:
    void Apply();

    engine::Handle<engine::RawImage> img_;
    std::map<std::string, int, std::less<>> languages_;
    bool started_ = false;
    int languageListener_ = 0;
};

}  // namespace game
