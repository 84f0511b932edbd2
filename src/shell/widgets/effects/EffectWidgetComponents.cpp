/*
 * Registers the effect, list and text widgets under the names that prefab JSON uses, some with a
 * reader that fills in their fields. A reader chains its Read calls so that the first failure
 * stops the rest and leaves its message in the error text. Child references are paths resolved by
 * FindOn from the component's own object, so those children have to be in place when the reader
 * runs.
 */
#include "src/shell/widgets/effects/EffectWidgetComponents.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/shell/util/DirectionEnum.h"
#include "src/shell/widgets/effects/FlyThroughAnim.h"
#include "src/shell/widgets/effects/HandAct.h"
#include "src/shell/widgets/effects/MoveLight.h"
#include "src/shell/widgets/effects/UICoinAnimation.h"
#include "src/shell/widgets/effects/UIRotate.h"
#include "src/shell/widgets/lists/CoverToggle.h"
#include "src/shell/widgets/lists/ShopToggleGroup.h"
#include "src/shell/widgets/lists/SwapToggle.h"
#include "src/shell/widgets/text/MultiLanguageImage.h"
#include "src/shell/widgets/text/MultiText.h"
#include "src/shell/widgets/text/NumberChange.h"
#include "src/shell/widgets/text/ProgressChange.h"
#include "src/shell/widgets/text/TextFade.h"
#include "src/shell/widgets/text/TextGradient.h"
#include "src/shell/widgets/text/TextUnderline.h"

namespace game {

namespace {

using nlohmann::json;
using namespace engine::PrefabFields;

// In the order of engine::Ease.
constexpr std::array<const char*, 14> kEases = {"Linear",  "InSine",    "OutSine",   "InOutSine", "InQuad",
                                                "OutQuad", "InOutQuad", "InBack",    "OutBack",   "InExpo",
                                                "OutExpo", "InOutExpo", "OutBounce", "Flash"};
// ReadEnum is given only the names and the target, so a name's position is its one link to the
// enum value; keep this order in step with the direction enum.
constexpr std::array<const char*, 4> kDirections = {"Left2Right", "Right2Left", "Top2Bottom", "Bottom2Top"};

// An optional choice: a missing field leaves `out` empty.
template <class E, size_t N>
bool ReadName(const json& f, const char* key, const std::array<const char*, N>& names, std::optional<E>& out,
              std::string& error) {
    if (!f.contains(key)) return true;
    // Read into a local first, so a bad name leaves `out` as it was.
    E value{};
    if (!ReadEnum(f, key, names, value, error)) return false;
    out = value;
    return true;
}

// The component T on the object at a child path; RectTransform is added when missing.
template <class T>
T* FindOn(engine::GameObject& owner, const std::string& path, const char* key, std::string& error) {
    engine::GameObject* child = owner.FindChild(path);
    if (!child) {
        error = std::string("\"") + key + "\": no child \"" + path + "\"";
        return nullptr;
    }
    // Three cases: a RectTransform is ensured on the child, a GameObject is the child itself since
    // it is not a component, and other types are looked up and may be missing, which the check
    // below reports.
    T* found = nullptr;
    if constexpr (std::is_same_v<T, engine::RectTransform>) {
        found = engine::RectTransform::Ensure(*child);
    } else if constexpr (std::is_same_v<T, engine::GameObject>) {
        found = child;
    } else {
        found = child->GetComponent<T>();
    }
    if (!found) error = std::string("\"") + key + "\": child \"" + path + "\" lacks the needed component";
    return found;
}

// Resolves one child path into a handle. A missing field is no error and leaves `out` alone; a
// path that leads to no child, or to one without a T, fails with the message FindOn wrote.
template <class T>
bool ReadRef(engine::Component& c, const json& f, const char* key, engine::Handle<T>& out,
             std::string& error) {
    std::string path;
    if (!f.contains(key)) return true;
    if (!ReadString(f, key, path, error)) return false;
    T* found = FindOn<T>(*c.GetGameObject(), path, key, error);
    if (!found) return false;
    out = found;
    return true;
}

// The list form of ReadRef, all or nothing: for the paths "a" and "b" with no child "b", it fails
// and `out` keeps its former handles, although "a" was found. A list with no paths is valid and
// empties `out`.
template <class T>
bool ReadRefs(engine::Component& c, const json& f, const char* key, std::vector<engine::Handle<T>>& out,
              std::string& error) {
    std::vector<std::string> paths;
    if (!f.contains(key)) return true;
    if (!ReadStrings(f, key, paths, error)) return false;
    // Collected apart from `out`, which is replaced only once each path has been resolved.
    std::vector<engine::Handle<T>> read;
    for (const std::string& path : paths) {
        T* found = FindOn<T>(*c.GetGameObject(), path, key, error);
        if (!found) return false;
        read.emplace_back(found);
    }
    out = std::move(read);
    return true;
}

}  // namespace

void RegisterEffectWidgetComponents() {
    engine::ComponentRegistry::Register<UICoinAnimation>(
        "UICoinAnimation", [](UICoinAnimation& a, const json& f, std::string& e) {
            std::string sound;
            // The JSON keys are matched as spelled here, `moveDuraiton` included, so prefab data
            // has to use the same spelling. Fields read before a failure keep their new values;
            // nothing is rolled back.
            if (!ReadRefs(a, f, "childImgs", a.childImgs, e) ||
                !ReadFloat(f, "spawnDuration", a.spawnDuration, e) ||
                !ReadVector2(f, "radiusRange", a.radiusRange, e) ||
                !ReadVector2(f, "angleRange", a.angleRange, e) ||
                !ReadFloat(f, "moveDuraiton", a.moveDuraiton, e) ||
                !ReadName(f, "easeType", kEases, a.easeType, e) || !ReadString(f, "reachSound", sound, e)) {
                return false;
            }
            // No sound name leaves reachSound untouched. A name that matches no clip fails the
            // whole read, so a mistyped sound shows up as an error instead of a silent animation.
            if (!sound.empty()) {
                a.reachSound = engine::AudioClips::Find(sound);
                if (!a.reachSound) {
                    e = "\"reachSound\": no clip \"" + sound + "\"";
                    return false;
                }
            }
            return true;
        });
    // Registered by name alone: no reader is given, so no prefab fields are handled here.
    engine::ComponentRegistry::Register<NumberChange>("NumberChange");
    engine::ComponentRegistry::Register<ProgressChange>("ProgressChange");
    engine::ComponentRegistry::Register<FlyThroughAnim>(
        "FlyThroughAnim", [](FlyThroughAnim& a, const json& f, std::string& e) {
            // Both easings go through ReadName, so a missing field leaves the optional as it was,
            // while a name outside kEases is an error.
            return ReadFloat(f, "posOffset", a.posOffset, e) && ReadFloat(f, "enterDelay", a.enterDelay, e) &&
                   ReadFloat(f, "enterDuration", a.enterDuration, e) &&
                   ReadFloat(f, "enterStay", a.enterStay, e) &&
                   ReadName(f, "enterType", kEases, a.enterType, e) &&
                   ReadName(f, "leaveType", kEases, a.leaveType, e);
        });
    // The handle type of m.texts decides which component FindOn looks for on each child.
    engine::ComponentRegistry::Register<MultiText>(
        "MultiText",
        [](MultiText& m, const json& f, std::string& e) { return ReadRefs(m, f, "texts", m.texts, e); });
    engine::ComponentRegistry::Register<MultiLanguageImage>(
        "MultiLanguageImage", [](MultiLanguageImage& m, const json& f, std::string& e) {
            // Stored as plain strings with no lookup, so a wrong texture name is not noticed at
            // this point.
            return ReadStrings(f, "textures", m.textures, e);
        });
    engine::ComponentRegistry::Register<TextFade>("TextFade");
    engine::ComponentRegistry::Register<TextGradient>(
        "TextGradient", [](TextGradient& g, const json& f, std::string& e) {
            return ReadColor(f, "colorTop", g.colorTop, e) && ReadColor(f, "colorBottom", g.colorBottom, e);
        });
    engine::ComponentRegistry::Register<TextUnderline>("TextUnderline",
                                                       [](TextUnderline& u, const json& f, std::string& e) {
                                                           // Without the field, `underline` keeps its current
                                                           // handle and the read still succeeds.
                                                           return ReadRef(u, f, "underline", u.underline, e);
                                                       });
    engine::ComponentRegistry::Register<SwapToggle>(
        "SwapToggle", [](SwapToggle& s, const json& f, std::string& e) {
            // Starts from the toggle's present state, which is what gets applied below unless
            // ReadBool replaces it.
            bool on = s.IsOn();
            if (!ReadRef(s, f, "onObj", s.onObj, e) || !ReadRef(s, f, "offObj", s.offObj, e) ||
                !ReadBool(f, "isOn", on, e)) {
                return false;
            }
            // Applied last, when onObj and offObj are already set, and without notifying, since
            // loading a prefab is not a change of choice.
            s.SetIsOnWithoutNotify(on);
            return true;
        });
    engine::ComponentRegistry::Register<CoverToggle>("CoverToggle");
    engine::ComponentRegistry::Register<ShopToggleGroup>(
        "ShopToggleGroup", [](ShopToggleGroup& g, const json& f, std::string& e) {
            // One path without the needed component refuses the whole group, so it never ends up
            // with part of its list.
            return ReadRefs(g, f, "toggles", g.toggles, e);
        });
    engine::ComponentRegistry::Register<UIRotate>("UIRotate", [](UIRotate& r, const json& f, std::string& e) {
        return ReadFloat(f, "speed", r.speed, e);
    });
    engine::ComponentRegistry::Register<MoveLight>(
        "MoveLight", [](MoveLight& m, const json& f, std::string& e) {
            // The ease and direction are read straight into the fields by ReadEnum, without the
            // optional step of ReadName. The leading underscores are part of the JSON keys.
            return ReadRef(m, f, "_light", m._light, e) && ReadFloat(f, "_duration", m._duration, e) &&
                   ReadFloat(f, "_rate", m._rate, e) && ReadEnum(f, "_easeType", kEases, m._easeType, e) &&
                   ReadEnum(f, "_direction", kDirections, m._direction, e);
        });
    engine::ComponentRegistry::Register<HandAct>("HandAct", [](HandAct& h, const json& f, std::string& e) {
        // If pos1 cannot be read, pos2 is not tried and keeps its value.
        return ReadVector2(f, "pos1", h.pos1, e) && ReadVector2(f, "pos2", h.pos2, e);
    });
}

}  // namespace game
