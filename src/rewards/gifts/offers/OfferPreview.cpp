/*
 * Fills the preview of an offered item: picture, name, prices, stat rows and a 3D model filmed by
 * its own camera into a render texture. Bind looks up the parts and has to come first; Init then
 * draws one OfferLook, the common form of store offers and lose gifts. The item id decides the
 * kind (bow, arrow or sight), and the kind selects the stat terms, the model path, the rotation
 * and the camera path. The owner calls DelaySet to connect the camera to the texture, Turn to
 * rotate a bow, and Release at the end.
 */
#include "src/rewards/gifts/offers/OfferPreview.h"

#include <charconv>
#include <optional>

#include "engine/anim/Tweens.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/RenderTextureRegistry.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/data/tables/ArrowLevel.h"
#include "src/data/tables/BowLevel.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/data/tables/SightLevel.h"
#include "src/rewards/gifts/CameraPath.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shop/equipment/ArrowAround.h"
#include "src/shop/equipment/PreviewModel.h"

namespace game {

namespace {

// A store offer with this frame number keeps the picture of the layout, as one with frame 0 does.
constexpr int kFestivalFrame = 4;
constexpr int kTextureSize = 512;
constexpr float kStrikeOverhang = 6;  // canvas units the line through the old price runs past it

// The pattern carries the precision and the unit: 12.5 with "{0:F2}m" reads 12.50m, with the
// decimal sign of the current culture.
std::string Fixed(double value, const char* pattern) {
    return engine::NumberFormat::Format(pattern, value, ProjectConst::GetCurrentCulture());
}

// The offered item's level: a store offer's from the primary table, else the owned one's; a bare record when
// the table lacks it.
template <class Level>
Level OfferLevel(const OfferLook& look, const Level* (GameData::*offered)(int) const,
                 const Level* (GameData::*owned)(int) const) {
    // Both getters have the same signature, so the ternary picks one member function and the call
    // runs it on the GameData instance. The record is returned by value, which lets a null result
    // become a default Level that the stat rows can still read.
    const Level* l = (GameData::GetInstance().*(look.storeOffer ? offered : owned))(look.item_id);
    return l ? *l : Level{};
}

void SetActive(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

// The offer's discount in percent; a text that is not a whole number counts as none.
int DiscountOf(const std::string& discount) {
    // from_chars has to consume the entire text: "30" gives 30, while "30%" stops at the percent
    // sign and gives 0. An empty text and a number too large for int give 0 as well.
    int value = 0;
    const char* end = discount.data() + discount.size();
    auto [at, error] = std::from_chars(discount.data(), end, value);
    if (error != std::errc() || at != end) {
        engine::Log::Warning("OfferPreview: the discount \"" + discount +
                             "\" is not a whole number of percent; the offer shows no discount");
        return 0;
    }
    return value;
}

// Works out the price before the discount. GetOriginalPrice looks store prices up through the
// lambda, which answers with the store's local price, micros and currency, or, when `configured`
// is set, with the table's own price and no currency details. An id missing from PurchaseData
// yields nullopt.
std::optional<std::string> OriginalPrice(const std::string& identifier, int discount, bool configured) {
    const GameData& data = GameData::GetInstance();
    return GameUtil::GetOriginalPrice(
        identifier, static_cast<float>(discount),
        [&data, configured](std::string_view id) -> std::optional<GameUtil::StorePrice> {
            auto it = data.PurchaseData.find(std::string(id));
            if (it == data.PurchaseData.end()) return std::nullopt;
            if (configured) return GameUtil::StorePrice{it->second.GetPrice(), "", ""};
            return GameUtil::StorePrice{it->second.GetLocalPrice(), it->second.price_amount_micros,
                                        it->second.currencyCode};
        });
}

}  // namespace

OfferLook OfferLook::Of(const SpecialData& offer) {
    // The values are positional and must follow the field order of OfferLook; the last one is
    // storeOffer.
    return {offer.item_id, offer.identifier, offer.discount, offer.frame, offer.coin, offer.cash, true};
}

OfferLook OfferLook::Of(const LoseGiftData& gift) {
    // The two zeros are coin and cash, which Init doesn't write for a lose gift.
    return {gift.item_id, gift.identifier, gift.discount, gift.frame, 0, 0, false};
}

OfferItemKind OfferKindOf(int categoryId) {
    // Ids below 200 are bows, 201 to 299 arrows, and 200 itself as well as 300 and up are sights:
    // 150 is a bow, 250 an arrow, 200 and 305 are sights.
    if (categoryId < 200) return OfferItemKind::Bow;
    if (categoryId < 300 && categoryId != 200) return OfferItemKind::Arrow;
    return OfferItemKind::Sight;
}

std::string OfferPreview::ModelPath(int categoryId) {
    // Bow 105 gives "prefab/bow/gong_105". A sight breaks out of the switch to the last return, so
    // the function returns a path for a value outside the enum too.
    const std::string id = std::to_string(categoryId);
    switch (OfferKindOf(categoryId)) {
        case OfferItemKind::Bow:
            return "prefab/bow/gong_" + id;
        case OfferItemKind::Arrow:
            return "prefab/arrow/arrow_" + id;
        case OfferItemKind::Sight:
            break;
    }
    return "prefab/miaozhun/maozhun_" + id;
}

void OfferPreview::Bind(engine::GameObject& root) {
    bg_ = engine::Handle<engine::Image>(root.GetComponent<engine::Image>());
    itemName_ = TemplatePartHandle<engine::Text>(root, "itemName");
    price_ = TemplatePartHandle<engine::Text>(root, "btnBuy/price");
    originalPrice_ = TemplatePartHandle<engine::Text>(root, "btnBuy/original_price");
    // The strike line is optional: without it strike_ stays empty and FillPrices skips the
    // resizing.
    if (engine::GameObject* strike = root.FindChild("btnBuy/original_price/strike"))
        strike_ = engine::Handle<engine::RectTransform>(strike->GetComponent<engine::RectTransform>());
    // The discount text sits inside "offObj" where the layout has that part and directly under the
    // root otherwise.
    off_ = TemplatePartHandle<engine::Text>(root, root.FindChild("offObj") ? "offObj/off" : "off");
    // The store offers' parts; a lose gift's layout has none of them.
    offObj_ = engine::Handle<engine::GameObject>(root.FindChild("offObj"));
    if (engine::GameObject* coin = root.FindChild("coin"))
        coin_ = engine::Handle<engine::Text>(coin->GetComponent<engine::Text>());
    if (engine::GameObject* cash = root.FindChild("cash"))
        cash_ = engine::Handle<engine::Text>(cash->GetComponent<engine::Text>());
    // Rows count from 0 and part names from 1: rows_[2] is "attr3Obj" with "attr3Name", "attr3"
    // and "progressBar3". The fourth row takes the third stat of a sight.
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        const std::string holder = "attr" + n + "Obj";
        rows_[i].obj = engine::Handle<engine::GameObject>(TemplateChild(root, holder));
        rows_[i].name = TemplatePartHandle<engine::Text>(root, holder + "/attr" + n + "Name");
        rows_[i].value = TemplatePartHandle<engine::Text>(root, holder + "/attr" + n);
        rows_[i].bar = TemplatePartHandle<engine::Image>(root, holder + "/progressBar" + n);
    }
    if (engine::GameObject* r = TemplateChild(root, "equipRoot"))
        equipRoot_ = engine::Handle<engine::Transform>(&r->GetTransform());
    equipCamera_ = TemplatePartHandle<engine::Camera>(root, "equipCamera");
    // The texture is registered by name and created only when that name is free, so previews with
    // the same renderTex share one texture.
    if (!renderTex.empty() && !engine::RenderTextureRegistry::Get(renderTex))
        engine::RenderTextureRegistry::Create(renderTex, kTextureSize, kTextureSize);
}

void OfferPreview::Init(const OfferLook& look) {
    const bool keepsLayoutPicture = look.storeOffer && (look.frame == 0 || look.frame == kFestivalFrame);
    if (engine::Image* bg = bg_.Get(); bg && !keepsLayoutPicture) {
        // Frames count from 1: frame 2 takes frames[1]. A number outside the list, such as a lose
        // gift's 0, leaves the picture as it is.
        if (look.frame >= 1 && static_cast<size_t>(look.frame) <= frames.size())
            bg->SetSprite(frames[static_cast<size_t>(look.frame - 1)]);
    }
    SetPartText(off_, look.discount);
    Localize(look);
    FillPrices(look);
    if (look.storeOffer) {
        const engine::Culture& culture = ProjectConst::GetCurrentCulture();
        SetPartText(cash_, engine::NumberFormat::Format("{0:N0}", look.cash, culture));
        SetPartText(coin_, engine::NumberFormat::Format("{0:N0}", look.coin, culture));
    }
    FillAttributes(look);
    CreateItem(look);
}

void OfferPreview::FillPrices(const OfferLook& look) {
    const GameData& data = GameData::GetInstance();
    SetPartText(price_, data.GetItemPriceLocal(look.identifier));
    // A lose gift's discount isn't parsed here but further down, since its old price is shown
    // whatever the discount is.
    const int discount = look.storeOffer ? DiscountOf(look.discount) : 0;
    // A store offer shows its old price and the discount badge only for a discount other than 0.
    const bool showOld = !look.storeOffer || discount != 0;
    SetActive(offObj_.Get(), showOld);
    SetActive(originalPrice_.Get() ? originalPrice_.Get()->GetGameObject() : nullptr, showOld);
    // With no old price beside it, the price moves to its anchor point, and nothing further needs
    // filling.
    if (!showOld) {
        if (engine::Text* price = price_.Get()) {
            if (auto* rect = price->GetGameObject()->GetComponent<engine::RectTransform>())
                rect->SetAnchoredPosition({0, 0});
        }
        return;
    }
    const int percent = look.storeOffer ? discount : DiscountOf(look.discount);
    std::optional<std::string> old = OriginalPrice(look.identifier, percent, false);
    // When the store's local data gives no old price, both prices switch to the configured ones,
    // so that the old and the new price come from the same source and can be compared.
    if (!old) {
        SetPartText(price_, data.GetItemPrice(look.identifier));
        old = OriginalPrice(look.identifier, percent, true);
    }
    // Neither source knows the price, so the old one is hidden again after having been shown
    // above; the current price stays.
    if (!old) {
        engine::Log::Error("OfferPreview: no price before the discount for " + look.identifier +
                           "; the old price is hidden");
        SetActive(originalPrice_.Get() ? originalPrice_.Get()->GetGameObject() : nullptr, false);
        return;
    }
    SetPartText(originalPrice_, *old);
    // The line through the old price spans its text.
    engine::Text* oldText = originalPrice_.Get();
    // Has to follow the SetPartText above, because the width is measured from the new text: a text
    // 80 wide gets a line of 86. The line keeps its own height.
    if (engine::RectTransform* strike = strike_.Get(); strike && oldText)
        strike->SetSizeDelta({oldText->PreferredWidth() + kStrikeOverhang, strike->SizeDelta().y});
}

// The first index is the OfferItemKind as a number, so the order of the groups must follow that
// enum: bow, arrow, sight. FillAttributes repeats these terms when it writes the values, and a
// change has to be made in both places.
const char* const OfferPreview::kStatTerms[3][3] = {
    {"PULL SPEED", "atk_add", "range"}, {"DEFEND", "atk", "speed"}, {"AIM SPEED", "ZOOM", "showDistance"}};

void OfferPreview::Localize(const OfferLook& look) {
    const GameData& data = GameData::GetInstance();
    auto category = data.ItemData.find(look.item_id);
    // An item missing from the table gets an empty name, which also clears the name of an item
    // shown before.
    SetPartText(itemName_,
                category == data.ItemData.end() ? std::string() : Tips::Term(category->second.name));
    const auto& names = kStatTerms[static_cast<int>(OfferKindOf(look.item_id))];
    const bool sight = OfferKindOf(look.item_id) == OfferItemKind::Sight;
    // The third term of a sight goes to the fourth row, the one FillAttributes shows for sights;
    // bows and arrows use the first three rows in order.
    for (int i = 0; i < 3; ++i) SetPartText(rows_[i == 2 && sight ? 3 : i].name, Tips::Term(names[i]));
}

// `term` is translated here but `value` is written as given, so callers pass it ready to show.
void OfferPreview::SetRow(int row, const std::string& term, const std::string& value, float fill) {
    Row& r = rows_[row];
    SetActive(r.obj.Get(), true);
    SetPartText(r.name, Tips::Term(term));
    SetPartText(r.value, value);
    if (engine::Image* bar = r.bar.Get()) bar->SetFillAmount(fill);
}

void OfferPreview::SetStat(int row, const std::string& term, double value, const char* pattern, float max) {
    // The bar shows the share of the maximum: 30 out of 120 fills a quarter. `max` must not be 0.
    SetRow(row, term, Fixed(value, pattern), static_cast<float>(value / max));
}

void OfferPreview::FillAttributes(const OfferLook& look) {
    const OfferItemKind kind = OfferKindOf(look.item_id);
    // Turn reads this flag on later calls to decide whether the item rotates.
    isBow = kind == OfferItemKind::Bow;
    // The third and fourth rows exclude each other; this also hides the one left over from an
    // earlier item of another kind. The first two are switched on by SetRow.
    SetActive(rows_[2].obj.Get(), kind != OfferItemKind::Sight);
    SetActive(rows_[3].obj.Get(), kind == OfferItemKind::Sight);
    switch (kind) {
        case OfferItemKind::Bow: {
            const auto v = OfferLevel(look, &GameData::GetBowLevelPrimery, &GameData::GetBowLevel);
            SetStat(0, "PULL SPEED", v.pull_speed_show, "{0:F2}", ProjectConst::MaxPullSpeed);
            SetStat(1, "atk_add", v.atk_add_show, "{0:F2}%", ProjectConst::MaxBowAtkAddNum);
            SetStat(2, "range", v.range_show, "{0:F2}m", ProjectConst::MaxBowRange);
            break;
        }
        case OfferItemKind::Arrow: {
            const auto v = OfferLevel(look, &GameData::GetArrowLevelPrimery, &GameData::GetArrowLevel);
            SetStat(0, "DEFEND", v.defend_show, "{0:F2}", ProjectConst::MaxDefend);
            SetStat(1, "atk", v.atk_show, "{0:F2}", ProjectConst::MaxArrowAtk);
            SetStat(2, "speed", v.speed_show, "{0:F2}", ProjectConst::MaxArrowSpeed);
            break;
        }
        case OfferItemKind::Sight: {
            const auto v = OfferLevel(look, &GameData::GetSightLevelPrimery, &GameData::GetSightLevel);
            SetStat(0, "AIM SPEED", v.aim_speed_show, "{0:F2}", ProjectConst::MaxAimSpeed);
            SetStat(1, "ZOOM", v.zoom_show, "{0:F2}", ProjectConst::MaxZoom);
            // A yes-or-no stat: the value is a translated word, and the bar is either full or
            // empty.
            SetRow(3, "showDistance", Tips::Term(v.realShowDis ? "have" : "not_have"),
                   v.realShowDis ? 1.0f : 0.0f);
            break;
        }
    }
}

void OfferPreview::CreateItem(const OfferLook& look) {
    if (engine::GameObject* old = model_.Get()) {
        // Detached first, so the old model is out of equipRoot before the new one goes in,
        // whenever Destroy takes effect.
        old->SetParent(nullptr, false);
        engine::World::Instance().Destroy(old);
    }
    // Emptied before the early returns below, so that a failed load leaves no reference to the old
    // model.
    model_ = {};
    engine::Transform* root = equipRoot_.Get();
    if (!root) return;
    const std::shared_ptr<engine::Template> templ =
        ResourcesManager::LoadTemplateSync(ModelPath(look.item_id));
    engine::GameObject* model = templ ? templ->Instantiate() : nullptr;
    // Covers both a template that failed to load and one that gave no object; the camera loop
    // isn't started in either case.
    if (!model) {
        engine::Log::Error("OfferPreview: no model " + ModelPath(look.item_id) + "; the preview stays empty");
        return;
    }
    model->SetActive(true);
    model_ = engine::Handle<engine::GameObject>(model);
    engine::Transform& t = model->GetTransform();
    // Parented before the position, scale and rotation are set, since those are local values
    // relative to equipRoot.
    t.SetParent(root, false);
    t.SetLocalPosition({0, 0, kModelZ});
    t.SetLocalScale({kModelScale, kModelScale, kModelScale});
    const OfferItemKind kind = OfferKindOf(look.item_id);
    const engine::Vector3 rotation = kind == OfferItemKind::Bow     ? engine::Vector3{0, 0, 0}
                                     : kind == OfferItemKind::Sight ? engine::Vector3{-90, 0, 0}
                                                                    : engine::Vector3{55, -89, -74};
    t.SetLocalEulerAngles(rotation);
    // An arrow stays where its camera loop looks from the side.
    if (kind != OfferItemKind::Arrow) FramePreviewModel(*model, kPreviewModelMinSize);
    // Arrows and sights get their motion from this component, while a bow is rotated by Turn
    // through equipRoot.
    if (kind != OfferItemKind::Bow) model->AddComponent<ArrowAround>();
    // With no layer name set, the model keeps the layers of its template.
    if (!modelLayer.empty()) GameUtil::SetLayer(model, modelLayer);
    StartCameraLoop(kind);
}

void OfferPreview::StartCameraLoop(OfferItemKind kind) {
    engine::Camera* camera = equipCamera_.Get();
    if (!camera) return;
    engine::Transform* t = &camera->GetGameObject()->GetTransform();
    // With keepCameraLoop set, a running loop carries on even if the new item is of another kind;
    // the check must precede Kill, which would end it.
    if (keepCameraLoop && cameraLoop_.IsActive()) return;
    // Ends the previous loop so that two sequences don't move the same camera.
    cameraLoop_.Kill();
    // A sight is viewed from a fixed point; with the old loop killed, nothing moves the camera
    // away from it.
    if (kind == OfferItemKind::Sight) {
        t->SetLocalPosition({0, 22, 220});
        return;
    }
    using CameraPath::Axis;
    cameraLoop_ = engine::Tweens::Sequence();
    if (kind == OfferItemKind::Bow) {
        // No start position is set, so the first pass begins wherever the camera stands. It ends
        // at {0, 10, 80}, where later passes begin.
        cameraLoop_.Append(CameraPath::MoveAxis(t, Axis::Z, 220, 2))
            .Append(CameraPath::MoveAxis(t, Axis::Y, 90, 5))
            .Append(CameraPath::MoveAxis(t, Axis::Y, -40, 7))
            .Append(CameraPath::MoveTo(t, {0, 10, 80}, 2));
    } else {
        // The start equals the target of the last move, so the path closes and the loop repeats
        // without a jump.
        t->SetLocalPosition({-32, -25, 200});
        cameraLoop_.Append(CameraPath::MoveAxis(t, Axis::Z, 300, 2))
            .Append(CameraPath::MoveTo(t, {-14, 0, 300}, 5))
            .Append(CameraPath::MoveTo(t, {-67, -67, 300}, 7))
            .Append(CameraPath::MoveTo(t, {-32, -25, 200}, 2));
    }
    cameraLoop_.AppendInterval(kCyclePause);
    cameraLoop_.SetLoops(-1).SetTarget(camera);
}

void OfferPreview::DelaySet() {
    // The camera finds the texture by name, so Bind must have registered it before this runs.
    if (engine::Camera* camera = equipCamera_.Get()) camera->SetTargetTexture(renderTex);
}

void OfferPreview::Turn() {
    if (!isBow) return;
    // The step is a fixed angle per call and takes no account of elapsed time, so the speed
    // follows how often the owner calls Turn; LoseGiftWindow does so from Update.
    if (engine::Transform* r = equipRoot_.Get()) r->Rotate({0, 1, 0}, kBowDegreesPerFrame);
}

void OfferPreview::Release() {
    // Stops the motion and then clears the camera's target. The texture stays registered under its
    // name, where a later Bind finds it again.
    cameraLoop_.Kill();
    if (engine::Camera* camera = equipCamera_.Get()) camera->SetTargetTexture("");
}

}  // namespace game
