/*
 * Flies a set of coin pictures along curved paths and reports the first arrival and the end of the
 * flight on the message bus. The longer Animate overloads store their extra values and pass on to
 * the shortest, which builds one sequence for paths and one for sizes and starts a routine that
 * waits for the paths. Callbacks in the path sequence show each coin at its start and hand it to
 * Arrive at its end. Two flags, cleared for each flight, keep each message from going out twice.
 */
#include "src/shell/widgets/effects/UICoinAnimation.h"

#include <functional>
#include <utility>

#include "engine/anim/PathTween.h"
#include "engine/anim/Tweens.h"
#include "engine/anim/WaitForTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/sound/SoundManager.h"

namespace game {

namespace {

// The size change starts this far into a coin's flight and lasts the rest of it.
constexpr float kGrowStart = 0.4f;
// Together with `kGrowStart` this makes 1, so growth ends with the flight: for a flight of 2 s the
// size changes from 0.8 s to 2 s.
constexpr float kGrowPart = 0.6f;

// The coin's position in the widget's space, whatever lies between them. The tweens hold handles and no
// target: a hidden coin must still be driven (it shows when its path starts).
engine::TweenHandle CoinPath(const engine::Handle<engine::Transform>& widget,
                             const engine::Handle<engine::Transform>& coin,
                             std::vector<engine::Vector3> points, float seconds) {
    // The path points are local to the widget and converted at every read and write, so a coin's
    // path moves along with the widget.
    auto tween = std::make_unique<engine::PathTween>(
        [widget, coin] {
            return widget && coin ? widget->InverseTransformPoint(coin->Position()) : engine::Vector3{};
        },
        [widget, coin](const engine::Vector3& p) {
            if (widget && coin) coin->SetPosition(widget->TransformPoint(p));
        },
        std::move(points), seconds);
    return engine::TweenManager::Instance().Add(std::move(tween));
}

engine::TweenHandle CoinSize(const engine::Handle<engine::Transform>& coin, engine::Vector3 size,
                             float seconds) {
    std::function<engine::Vector3()> get = [coin] {
        return coin ? coin->LocalScale() : engine::Vector3::one();
    };
    std::function<void(const engine::Vector3&)> set = [coin](const engine::Vector3& s) {
        if (coin) coin->SetLocalScale(s);
    };
    return engine::Tweens::To<engine::Vector3>(get, set, size, seconds);
}

}  // namespace

// Coins stay hidden until their own start callback in a flight shows them.
void UICoinAnimation::Awake() {
    for (const auto& coin : childImgs) {
        if (coin) coin->GetGameObject()->SetActive(false);
    }
}

void UICoinAnimation::SetSprite(const std::string& sprite) {
    for (const auto& coin : childImgs) {
        if (coin) coin->SetSprite(sprite);
    }
}

void UICoinAnimation::Animate(bool destroy, const std::string& sprite, engine::Vector3 spawnPos,
                              engine::Vector3 destPos, engine::Vector2 radius, engine::Vector3 startSize,
                              engine::Vector3 endSize) {
    radiusRange = radius;
    Animate(destroy, sprite, spawnPos, destPos, startSize, endSize);
}

void UICoinAnimation::Animate(bool destroy, const std::string& sprite, engine::Vector3 spawnPos,
                              engine::Vector3 destPos, engine::Vector3 startSize, engine::Vector3 endSize) {
    for (const auto& coin : childImgs) {
        if (coin) coin->GetTransform().SetLocalScale(startSize);
    }
    Animate(destroy, sprite, spawnPos, destPos, endSize);
}

void UICoinAnimation::Animate(bool destroy, const std::string& sprite, engine::Vector3 spawnPos,
                              engine::Vector3 destPos, engine::Vector3 endSize) {
    SetSprite(sprite);
    // An inactive widget takes the new picture, and any start size already set by the longer
    // overload, but starts no flight and sends no message.
    if (!IsActiveAndEnabled()) return;
    // The old flight ends before the flags are cleared. Being replaced sends no "Msg_AllArrive"
    // for it; the new flight's message is the one a listener gets.
    StopFlight();
    firstReach_ = false;
    sendAllArrived_ = false;

    engine::Transform& self = GetTransform();
    self.SetPosition(spawnPos);
    // The target is converted only after the widget has moved to spawnPos, because its local space
    // moves with it. Converted earlier, the coins would land off target by the distance of that
    // move.
    const engine::Vector3 dest = self.InverseTransformPoint(destPos);
    const engine::Handle<engine::Transform> widget(&self);
    pathSeq_ = engine::Tweens::Sequence();
    sizeSeq_ = engine::Tweens::Sequence();
    for (size_t i = 0; i < childImgs.size(); ++i) {
        const engine::Handle<engine::Image> image = childImgs[i];
        if (!image) continue;
        const float drawn = engine::Random::Range(0.0f, spawnDuration);
        // The first entry starts at once, so the burst has no empty wait at its beginning; the
        // others start at a random moment within `spawnDuration`.
        const float at = i == 0 ? 0.0f : drawn;
        const engine::Handle<engine::Transform> coin(&image->GetTransform());
        coin->SetPosition(self.TransformPoint(engine::Vector3::zero()));
        const float angle = engine::Random::Range(angleRange.x, angleRange.y);
        const float length = engine::Random::Range(radiusRange.x, radiusRange.y);
        // Turns the up vector by the angle and stretches it: 90 degrees and a length of 150 give
        // about (-150, 0, 0), to the left of the start.
        const engine::Vector3 bend = engine::Quaternion::Euler(0, 0, angle) * engine::Vector3::up() * length;
        engine::TweenHandle path =
            CoinPath(widget, coin, {engine::Vector3::zero(), bend, dest}, moveDuraiton);
        if (easeType) path.SetEase(*easeType);
        if (i == 0) {
            pathSeq_.Append(path);
        } else {
            pathSeq_.Insert(at, path);
        }
        // A coin starting at 0.3 s with a flight of 1 s is shown at 0.3 s and handed to Arrive at
        // 1.3 s.
        pathSeq_.InsertCallback(at, [image] {
            if (image) image->GetGameObject()->SetActive(true);
        });
        pathSeq_.InsertCallback(at + moveDuraiton, [this, image] { Arrive(image); });

        engine::TweenHandle grow = CoinSize(coin, endSize, kGrowPart * moveDuraiton);
        if (easeType) grow.SetEase(*easeType);
        sizeSeq_.Insert(at + kGrowStart * moveDuraiton, grow);
    }
    // Tied to the widget: hiding or destroying it ends the flight, and OnDisable says so on the bus.
    pathSeq_.SetTarget(this);
    sizeSeq_.SetTarget(this);
    // Started last, because the routine waits on `pathSeq_` and needs the finished sequence.
    flight_ = StartRoutine(Fly(destroy));
}

void UICoinAnimation::Arrive(const engine::Handle<engine::Image>& coin) {
    if (coin) coin->GetGameObject()->SetActive(false);
    if (reachSound) SoundManager::GetInstance()->PlayEffect(reachSound, 1, false);
    // The flag is set before the message goes out, so no later arrival in this flight sends it
    // again.
    if (!firstReach_) {
        firstReach_ = true;
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_FirstArrive, spawnDuration);
    }
}

engine::Routine UICoinAnimation::Fly(bool destroy) {
    engine::WaitForTween landed(pathSeq_);
    co_await landed;
    // The message goes out before the object is destroyed, and its flag then keeps OnDisable from
    // sending it a second time.
    SendAllArrive();
    if (!destroy) co_return;
    engine::NextFrame nextFrame;
    co_await nextFrame;
    engine::Destroy(GetGameObject());
}

void UICoinAnimation::SendAllArrive() {
    // Set first: a listener that hides this widget must not send it again.
    sendAllArrived_ = true;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_AllArrive);
}

void UICoinAnimation::StopFlight() {
    pathSeq_.Kill();
    sizeSeq_.Kill();
    // The routine has to stop along with the sequences, or it could still report the end of an
    // abandoned flight. The handle is cleared so that a repeated call finds nothing to stop.
    if (flight_.Valid()) StopRoutine(flight_);
    flight_ = engine::RoutineHandle();
}

void UICoinAnimation::OnDisable() {
    StopFlight();
    if (!sendAllArrived_) SendAllArrive();
}

}  // namespace game
