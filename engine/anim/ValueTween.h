#pragma once

#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/anim/Tween.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

// How each tweenable type blends and adds. Quaternions slerp and add by composition (end applied after
// start); the rest blend per component. Unclamped, so overshooting eases overshoot.
inline float TweenBlend(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 TweenBlend(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
inline Vector3 TweenBlend(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
inline Color TweenBlend(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }
inline Quaternion TweenBlend(Quaternion a, Quaternion b, float t) {
    return Quaternion::SlerpUnclamped(a, b, t);
}

inline float TweenAdd(float a, float b) { return a + b; }
inline Vector2 TweenAdd(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 TweenAdd(Vector3 a, Vector3 b) { return a + b; }
inline Color TweenAdd(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Quaternion TweenAdd(Quaternion a, Quaternion b) { return (b * a).Normalized(); }

// A value read through a getter when the tween starts (or given with From) and written through a setter at
// every update, from there to the end value. Any type with TweenBlend and TweenAdd overloads works: float,
// Vector2, Vector3, Color, Quaternion.
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    // Lets a tween pick its real end once the start is known (an Euler turn takes the short way round).
    using EndResolver = std::function<T(const T& start, const T& end)>;

    ValueTween(Getter getter, Setter setter, T end, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    // Starts from `from` instead of the getter's value, and shows it at once.
    void SetFrom(const T& from) {
        from_ = from;
        hasFrom_ = true;
        if (setter_) setter_(from);
    }
    void SetEndResolver(EndResolver resolver) { resolver_ = std::move(resolver); }

    const T& StartValue() const { return start_; }
    const T& EndValue() const { return target_; }

protected:
    void Startup() override {
        if (hasFrom_) {
            start_ = from_;
        } else if (getter_) {
            start_ = getter_();
        }
        target_ = relative_ ? TweenAdd(start_, end_) : end_;
        if (resolver_) target_ = resolver_(start_, target_);
    }
    void Render(double loopTime) override {
        if (setter_) setter_(TweenBlend(start_, target_, EasedFraction(loopTime)));
    }

private:
    Getter getter_;
    Setter setter_;
    EndResolver resolver_;
    T end_;
    T from_{};
    T start_{};
    T target_{};
    bool hasFrom_ = false;
};

template <class T>
TweenHandle& TweenHandle::From(const T& value) {
    Tween* tween = Get();
    if (!tween) return *this;
    auto* typed = dynamic_cast<ValueTween<T>*>(tween);
    if (!typed) {
        Log::Warning(std::string("Tween From() ignored: the tween does not animate a value of type ") +
                     typeid(T).name());
        return *this;
    }
    if (typed->Started()) {
        Log::Warning("Tween From() ignored: the tween has already started");
        return *this;
    }
    typed->SetFrom(value);
    return *this;
}

}  // namespace engine
