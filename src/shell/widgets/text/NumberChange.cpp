/*
 * Rolls the number in a label from one value to another over a given time. Change sets the start,
 * the end and the time per unit; Update then turns elapsed time into whole units, moves startNum_
 * towards endNum_ and writes the number with its tail. The overload without a start value reads it
 * from the label, so ParseNumber has to understand the grouped form that Update writes. The
 * completion callback runs once per roll, from Update or, when there is nothing to roll, from
 * Change itself.
 */
#include "src/shell/widgets/text/NumberChange.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// |e - s| without overflow, for any two 64-bit values.
uint64_t Distance(int64_t s, int64_t e) {
    // Unsigned subtraction holds even the widest gap: from the lowest to the highest 64-bit value
    // it gives 2^64 - 1, which a signed type could not.
    return e >= s ? static_cast<uint64_t>(e) - static_cast<uint64_t>(s)
                  : static_cast<uint64_t>(s) - static_cast<uint64_t>(e);
}

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Exact for integers written with group separators, which a double would round past 2^53.
std::optional<int64_t> ParseGroupedInteger(std::string_view text, const engine::Culture& culture) {
    text = Trim(text);
    std::string digits;
    if (text.starts_with(culture.negativeSign)) {
        digits.push_back('-');
        text.remove_prefix(culture.negativeSign.size());
    } else if (text.starts_with(culture.positiveSign)) {
        text.remove_prefix(culture.positiveSign.size());
    }
    const std::string_view group = culture.groupSeparator;
    while (!text.empty()) {
        if (text.front() >= '0' && text.front() <= '9') {
            digits.push_back(text.front());
            // A separator is accepted only after a digit, and group sizes are not checked: with
            // "," as separator, "1,234" and "12,34" both give 1234, while ",5" is refused.
            text.remove_prefix(1);
        } else if (digits.size() > (digits.starts_with('-') ? 1u : 0u) && !group.empty() &&
                   text.starts_with(group)) {
            text.remove_prefix(group.size());
        } else {
            return std::nullopt;
        }
    }
    int64_t value = 0;
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    auto [end, error] = std::from_chars(first, last, value);
    // Also refuses a lone sign, an empty text and values beyond 64 bits; ParseNumber then tries
    // them as a double.
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace

void NumberChange::Awake() {
    txt_ = GetGameObject()->GetComponent<engine::Text>();
    if (!txt_) {
        engine::Log::Error("NumberChange on " + GetGameObject()->Name() + " needs a Text on the same object");
    }
}

std::optional<int64_t> NumberChange::ParseNumber(std::string_view text, const engine::Culture& culture) {
    if (auto exact = ParseGroupedInteger(text, culture)) return exact;
    double value = 0;
    if (!engine::NumberFormat::TryParse(text, culture, value) || std::isnan(value)) return std::nullopt;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // 2^63 itself does not fit, so the upper test includes it, while -2^63 does fit and passes the
    // lower one. Without these limits the cast below would be undefined for large values.
    // Fractions are cut towards zero: -2.7 gives -2.
    if (value >= kLimit) return std::numeric_limits<int64_t>::max();
    if (value < -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(std::trunc(value));
}

void NumberChange::Change(int64_t s, int64_t e, double t, std::string tail, Callback cb) {
    startNum_ = curNum_ = s;
    endNum_ = e;
    strTail_ = std::move(tail);
    OnComplete_ = std::move(cb);
    time_ = t;
    count_ = 0;
    add_ = 0;
    // Seconds per unit, not units per second: from 100 to 110 in 2 seconds gives 0.2.
    speed_ = t > 0 && e != s ? t / static_cast<double>(Distance(s, e)) : 0;
    bijiao_ = e < s ? -1 : (e > s ? 1 : 0);
    begin_ = bijiao_ != 0;
    // Equal ends start no roll, so the callback runs before Change returns.
    if (!begin_ && OnComplete_) std::exchange(OnComplete_, nullptr)();
}

void NumberChange::Change(int64_t e, double t, std::string tail, Callback cb) {
    const std::string shown = txt_ ? txt_->GetText() : std::string();
    engine::Log::Info("Parse txt.text ----- " + shown);
    const engine::Culture& culture = engine::Culture::Current();
    std::optional<int64_t> start = ParseNumber(shown, culture);
    // strTail_ still holds the previous roll's tail here; the call at the end replaces it. With
    // the tail " pts", a label "1,200 pts" fails as a whole and is read again as "1,200".
    if (!start && !strTail_.empty() && std::string_view(shown).ends_with(strTail_)) {
        start = ParseNumber(std::string_view(shown).substr(0, shown.size() - strTail_.size()), culture);
    }
    if (!start) {
        engine::Log::Warning("NumberChange on " + GetGameObject()->Name() + ": the label \"" + shown +
                             "\" is not a number; rolling from 0");
    }
    engine::Log::Info("startNum --- " + std::to_string(start.value_or(0)));
    Change(start.value_or(0), e, t, std::move(tail), std::move(cb));
}

void NumberChange::Update() {
    if (!begin_) return;
    count_ += engine::Time::DeltaTime();
    if (count_ < speed_) return;
    const uint64_t remaining = Distance(startNum_, endNum_);
    // A zero speed (no time given) reaches the end in the first frame.
    const double steps = speed_ > 0 ? std::floor(count_ / speed_) : std::numeric_limits<double>::infinity();
    if (steps < static_cast<double>(remaining)) {
        // Strictly fewer steps than remain, so the move stays inside the 64-bit range.
        const auto whole = static_cast<uint64_t>(steps);
        // Time short of a whole unit is carried over: at 0.2 per unit, 0.5 seconds make 2 steps
        // and leave 0.1 for the next frame.
        count_ -= speed_ * steps;
        add_ = static_cast<int64_t>(whole);
        startNum_ = static_cast<int64_t>(bijiao_ > 0 ? static_cast<uint64_t>(startNum_) + whole
                                                     : static_cast<uint64_t>(startNum_) - whole);
        curNum_ = startNum_;
    } else {
        // The roll is closed before the callback runs; clearing begin_ afterwards would stop a
        // roll started from inside it.
        count_ = 0;
        add_ = static_cast<int64_t>(remaining);
        startNum_ = curNum_ = endNum_;
        begin_ = false;
        bijiao_ = 0;
        // Taken first: the callback may start the next roll with its own callback.
        if (auto done = std::exchange(OnComplete_, nullptr)) done();
    }
    // Written after the callback, so if that started another roll, the label shows the new start
    // value and tail.
    if (engine::Text* label = txt_.Get()) {
        label->SetText(engine::NumberFormat::Format("{0:N0}", curNum_, engine::Culture::Current()) +
                       strTail_);
    }
}

}  // namespace game
