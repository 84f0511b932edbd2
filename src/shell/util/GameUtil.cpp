/*
 * Implements stateless helpers for scene objects, angles, dates, texts, store prices and MD5
 * texts. The date functions meet in LocalLineMs, which turns a date-time into one integer of
 * milliseconds; carrying, differences and Unix conversions are plain arithmetic on it. The price
 * functions divide by the share of the price left after the discount, starting either from the
 * store's whole-number amount or from the displayed text, whose currency part is cut off and put
 * back on the same side. Input that cannot be used is mostly answered with a neutral value,
 * nullopt or an unchanged object.
 */
#include "src/shell/util/GameUtil.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/FileStore.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/physics/Layers.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextEncoding.h"
#include "engine/ui/Canvas.h"
#include "src/shell/util/DecimalExtension.h"
#include "src/shell/util/Util.h"

namespace game {

namespace {

using engine::WallClock;

constexpr int64_t kMsPerDay = 86'400'000;

// Compares against the ASCII range, so the locale plays no part and bytes of multi-byte characters
// never count as digits.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The system zone's offset at an instant, from the C library's zone rules.
int SystemOffsetMinutes(int64_t unixSeconds) {
    const time_t t = static_cast<time_t>(unixSeconds);
    struct tm local {};
    // An instant the C library cannot convert counts as UTC. Otherwise tm_gmtoff holds seconds
    // east of UTC, so 3600 gives 60 minutes.
    if (localtime_r(&t, &local) == nullptr) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t r;
    // Two numbers can only overflow when their signs agree, so the sign of b alone tells which
    // limit was passed.
    if (__builtin_add_overflow(a, b, &r)) {
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return r;
}

// Milliseconds of the date-time read as if it were UTC (the local time line).
int64_t LocalLineMs(const GameUtil::LocalDateTime& t) {
    // Only the calendar and clock fields are read; dayOfWeek and dayOfYear have no influence, so
    // callers may leave them unset.
    return SaturatingAdd(WallClock::FromCivilUtc(t.year, t.month, t.day, t.hour, t.minute, t.second),
                         t.millisecond);
}

// The round trip through milliseconds with a zero offset carries out-of-range fields over and
// fills in the derived day fields.
GameUtil::LocalDateTime Normalized(const GameUtil::LocalDateTime& t) {
    return WallClock::ToCivil(LocalLineMs(t), 0);
}

std::optional<float> ReadPrice(std::string_view number, const engine::Culture& culture) {
    double value = 0;
    if (!engine::NumberFormat::TryParse(number, culture, value)) return std::nullopt;
    const float single = static_cast<float>(value);
    // A number that fits double but not float ends up infinite here and is refused like unreadable
    // text.
    if (!std::isfinite(single)) return std::nullopt;
    return single;
}

std::string Text(float value) {
    return engine::NumberFormat::Format("{0}", value, engine::Culture::Invariant());
}

std::string RemoveAll(std::string text, std::string_view part) {
    // An empty part is found at every position and erasing it removes nothing, so without this
    // exit the loop would never end. GetOriginalPrice does pass one when a price has no currency
    // text.
    if (part.empty()) return text;
    // The search resumes at the erased position, where the rest of the text has moved up. A match
    // formed across the gap that starts earlier stays: removing "ab" from "aabb" leaves "ab".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

// Undoes the discount on the store's amount in millionths: "4990000" with a factor of 0.5 becomes
// 4.99, then 9.98, written as currency. Nothing is read from the displayed price text.
std::optional<std::string> PriceFromMicros(const GameUtil::StorePrice& product, float factor) {
    const std::string& text = product.priceAmountMicros;
    const bool negative = !text.empty() && text[0] == '-';
    // The sign is cut off before the digit test, so a lone "-" leaves no digits and is refused.
    const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
    // 18 digits always fit int64.
    if (digits.empty() || digits.size() > 18 || !std::all_of(digits.begin(), digits.end(), IsDigit)) {
        engine::Log::Error("GetOriginalPrice: price_amount_micros \"" + text + "\" is not a whole number");
        return std::nullopt;
    }
    const int64_t micros = std::stoll(std::string(digits)) * (negative ? -1 : 1);
    const double price = static_cast<double>(micros) / 1'000'000.0 / static_cast<double>(factor);
    return engine::NumberFormat::Format("{0:C}", price, DecimalExtension::GetCurrency(product.currencyCode));
}

}  // namespace

bool GameUtil::SetLayer(engine::GameObject* object, std::string_view layerName) {
    const int layer = engine::Layers::NameToLayer(layerName);
    // Both refusals come before the first write, so the tree is never left partly changed.
    if (!object || layer < 0) {
        engine::Log::Error(
            "GameUtil.SetLayer: " +
            (object ? "no layer is named \"" + std::string(layerName) + "\"" : std::string("no object")) +
            "; layers unchanged");
        return false;
    }
    object->SetLayerRecursively(layer);
    return true;
}

engine::GameObject* GameUtil::FindChild(engine::GameObject* object, std::string_view name) {
    return object ? object->FindDeep(name) : nullptr;
}

engine::Transform* GameUtil::FindChild(engine::Transform* transform, std::string_view name) {
    engine::GameObject* found = transform ? transform->GetGameObject()->FindDeep(name) : nullptr;
    return found ? &found->GetTransform() : nullptr;
}

engine::Vector2 GameUtil::ScreenToCanvasUnits(const engine::GameObject& object, engine::Vector2 pixels) {
    const engine::Canvas* canvas = engine::Canvas::RootOf(object);
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // A scale of zero or less would give infinite or mirrored results, so the pixels are returned
    // as they are. With a scale of 2, 100 pixels are 50 units.
    return scale > 0 ? engine::Vector2{pixels.x / scale, pixels.y / scale} : pixels;
}

float GameUtil::GetAngle(engine::Vector3 from, engine::Vector3 to) {
    const float angle = engine::Vector3::Angle(from, to);
    // Angle alone cannot tell the turning direction; the sign of the cross product's z does. From
    // (1,0,0) to (0,-1,0) the angle is 90 and z is -1, so the result is 270.
    return engine::Vector3::Cross(from, to).z < 0 ? 360.0f - angle : angle;
}

float GameUtil::GetNormalizedAngle(float angle) {
    if (!std::isfinite(angle) || (angle >= -180.0f && angle <= 180.0f)) return angle;
    // Whole turns as integers, as the rule is stated; beyond the int64 range only a remainder is meaningful.
    const double magnitude = std::fabs(static_cast<double>(angle)) - 180.0;
    // Casting a double outside the int64 range is undefined, so huge angles must leave before the
    // cast below.
    if (magnitude >= 9.0e18) return static_cast<float>(std::remainder(static_cast<double>(angle), 360.0));
    const int64_t a = static_cast<int64_t>(magnitude);
    // Rounds the excess over 180 down to whole turns and adds one. For 550 the excess is 370,
    // which gives 720 and a result of -170; for 190 it is 10, which gives 360 and again -170.
    const double turns = static_cast<double>(a - a % 360 + 360);
    return static_cast<float>(angle > 0 ? angle - turns : angle + turns);
}

float GameUtil::GetDirectionDistance(engine::Vector3 a, engine::Vector3 b, engine::Vector3 direction) {
    // Normalising keeps the length of the direction out of the result, and the absolute value
    // makes the order of a and b irrelevant.
    return std::fabs(engine::Vector3::Dot(a - b, direction.Normalized()));
}

float GameUtil::GetDeviceDpi() {
    return static_cast<float>(engine::Screen::Height()) / static_cast<float>(engine::Screen::Width());
}

std::string GameUtil::ConvertToTimeStr(int64_t s) {
    // The remainder is taken before the division: for 3725, 3725 % 3600 is 125 and 125 / 60 is 2,
    // which gives "01:02:05".
    return engine::NumberFormat::Format(engine::Culture::Invariant(), "{0:D2}:{1:D2}:{2:D2}",
                                        {s / 3600, s % 3600 / 60, s % 60});
}

std::string GameUtil::ConvertToTimeStrMS(int64_t s) {
    return engine::NumberFormat::Format(engine::Culture::Invariant(), "{0:D2}:{1:D2}", {s / 60, s % 60});
}

std::string GameUtil::ConvertToTimeStrDHM(int64_t s) {
    if (s < 60) return "1m";
    if (s < 3600) return std::to_string(s / 60) + "m";
    if (s < 86400) return std::to_string(s / 3600) + "h " + std::to_string(s % 3600 / 60) + "m";
    // Each unit is cut from what the larger one left: 93784 is 1 day with 7384 left, then 2 hours
    // with 184 left, then 3 minutes, so "1d 2h 3m".
    return std::to_string(s / 86400) + "d " + std::to_string(s % 86400 / 3600) + "h " +
           std::to_string(s % 86400 % 3600 / 60) + "m";
}

int GameUtil::LocalEpochOffsetMinutes() {
    // The clock reports a zone set on it (tests, the platform layer) as one fixed offset, and the system zone
    // with the rules of the current instant (summer time included). The epoch needs the system zone's offset
    // on 1 January 1970, which the C library knows; a set zone that differs from the system's is used as is.
    const int zone = WallClock::TimeZoneOffsetMinutes();
    // Equal offsets are taken to mean the system zone, also when a set zone merely agrees with it
    // at this moment. With New York as the system zone in July both are -240, and the answer is
    // the January 1970 value, -300.
    if (zone != SystemOffsetMinutes(WallClock::NowUnixSeconds())) return zone;
    return SystemOffsetMinutes(0);
}

std::optional<GameUtil::LocalDateTime> GameUtil::GetTime(std::string_view unixSeconds) {
    const bool negative = !unixSeconds.empty() && unixSeconds[0] == '-';
    const std::string_view digits = unixSeconds.substr(negative ? 1 : 0);
    // 15 digits keep the milliseconds inside int64 with room for the zone offset.
    if (digits.empty() || digits.size() > 15 || !std::all_of(digits.begin(), digits.end(), IsDigit)) {
        engine::Log::Warning("GameUtil.GetTime: \"" + std::string(unixSeconds) +
                             "\" is not a whole number of Unix seconds; no date");
        return std::nullopt;
    }
    int64_t seconds = std::stoll(std::string(digits));
    if (negative) seconds = -seconds;
    // Uses the epoch's offset rather than the one in force at this instant; ConvertDateTimeString
    // subtracts the same offset, which makes the two exact opposites.
    return WallClock::ToCivil(seconds * 1000, LocalEpochOffsetMinutes());
}

std::string GameUtil::ConvertDateTimeString(const LocalDateTime& dateTime) {
    // The position of the Unix epoch on the local time line. At +480 minutes it is 28,800,000 ms,
    // so 08:00 on 1 January 1970 converts to "0".
    const int64_t epochMs = static_cast<int64_t>(LocalEpochOffsetMinutes()) * 60'000;
    return std::to_string((LocalLineMs(dateTime) - epochMs) / 1000);
}

int64_t GameUtil::GetTimeOffset(const LocalDateTime& now, const LocalDateTime& pre) {
    // Both dates lie on the same time line, so no zone offset is needed. A difference of 1999 ms
    // gives 1, and -1999 ms gives -1.
    return (LocalLineMs(now) - LocalLineMs(pre)) / 1000;
}

bool GameUtil::isDayContonue(const LocalDateTime& day1, const LocalDateTime& day2) {
    // The tests below read dayOfYear and dayOfWeek, which callers need not have set, so both dates
    // are rebuilt first.
    const LocalDateTime a = Normalized(day1);
    const LocalDateTime b = Normalized(day2);
    if (a.year == b.year) return b.dayOfYear - a.dayOfYear == 1;
    if (LocalLineMs(b) - LocalLineMs(a) > 2 * kMsPerDay) return false;
    // The next weekday is one number higher, except at the end of the week, where the number drops
    // by 6 from the last to the first.
    const int weekdays = b.dayOfWeek - a.dayOfWeek;
    return weekdays == 1 || weekdays == -6;
}

GameUtil::LocalDateTime GameUtil::MakeDateTime(int year, int month, int day, int hour, int minute, int second,
                                               int millisecond) {
    LocalDateTime t{};
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.millisecond = millisecond;
    // Fills the day fields that were zeroed above and carries over any field outside its range.
    return Normalized(t);
}

bool GameUtil::IsNullOrEmpty(OptionalText text) {
    return !text || text->empty() || engine::TextEncoding::EqualsIgnoreCase(*text, "null");
}

// The pointer is tested first because a text cannot be built from a null one; the rest is left to
// the other overload.
bool GameUtil::IsNullOrEmpty(const char* text) { return !text || IsNullOrEmpty(OptionalText(text)); }

std::vector<std::string> GameUtil::SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
        // Only the line feed is dropped, so a carriage return before it stays at the end of the
        // piece.
        lines.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    // What follows the last line feed is added even when empty, so "a\n" gives "a" and an empty
    // line.
    lines.push_back(text.substr(from));
    return lines;
}

bool GameUtil::IsStringNumeric(OptionalText text) {
    return text && !text->empty() && std::all_of(text->begin(), text->end(), IsDigit);
}

bool GameUtil::IsStringNumericOrNull(OptionalText text) {
    return !text || text->empty() || IsStringNumeric(text);
}

int GameUtil::GetFirstNumberIndex(OptionalText text) {
    if (!text) return -1;
    const auto at = std::find_if(text->begin(), text->end(), IsDigit);
    return at == text->end() ? -1 : static_cast<int>(at - text->begin());
}

bool GameUtil::IsFirstCharNumber(OptionalText text) {
    return text && std::any_of(text->begin(), text->end(), IsDigit);
}

std::optional<std::string> GameUtil::GetOriginalPrice(OptionalText productId, float discount,
                                                      const StorePriceLookup& lookup) {
    if (StringExtension::IsNullOrEmpty(productId)) return std::string();
    // Calling an empty std::function throws, so a missing lookup is treated as a product that was
    // not found.
    std::optional<StorePrice> product = lookup ? lookup(*productId) : std::nullopt;
    if (!product) return std::string();
    return GetOriginalPrice(*product, discount);
}

std::optional<std::string> GameUtil::GetOriginalPrice(const StorePrice& product, float discount) {
    // The share of the price still paid: 50 percent off gives 0.5, and a negative discount gives
    // more than 1.
    const float factor = (100.0f - discount) / 100.0f;
    // Written as a negated comparison so that NaN is refused too; the second test catches an
    // infinite factor.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        engine::Log::Error("GetOriginalPrice: a discount of " + Text(discount) +
                           " % leaves no price to undo; it must be below 100");
        return std::nullopt;
    }
    // The whole-number amount spares Android the parsing of displayed text. Other platforms, and
    // products without that amount, go on with localPrice.
    if (engine::Application::Platform() == engine::RuntimePlatform::Android &&
        !product.priceAmountMicros.empty()) {
        return PriceFromMicros(product, factor);
    }
    if (product.localPrice.empty()) return std::string();

    // Spaces are not restored later, so a price shown as "4,99 €" comes back without its space.
    const std::string price = RemoveAll(product.localPrice, " ");
    // A leading digit means the currency follows the number, as in "4,99€"; anything else is taken
    // as currency in front, as in "US$4.99".
    const bool currencyBehind = !price.empty() && IsDigit(price.front());
    std::string currency;
    if (currencyBehind) {
        const auto lastDigit = std::find_if(price.rbegin(), price.rend(), IsDigit);
        // The base of a reverse iterator points one past its element, so this copies everything
        // after the last digit, "€" for "4,99€".
        currency.assign(lastDigit.base(), price.end());
    } else {
        // Takes everything before the first digit. A text without digits is all currency and
        // leaves the number empty.
        currency.assign(price.begin(), std::find_if(price.begin(), price.end(), IsDigit));
    }
    const std::string number = RemoveAll(price, currency);
    engine::Log::Info("Parse GetOriginalPrice ----- " + number);

    const engine::Culture& fixed = engine::Culture::Default();
    const engine::Culture& culture =
        product.currencyCode.empty() ? fixed : DecimalExtension::GetCurrency(product.currencyCode);
    std::optional<float> value = ReadPrice(number, culture);
    // Without a currency code the first attempt already used the fixed culture, so a second one
    // would only repeat it.
    if (!value && !product.currencyCode.empty()) {
        engine::Log::Error("GetOriginalPrice: \"" + number + "\" is no number in culture \"" + culture.name +
                           "\" of " + product.currencyCode + "; trying the fixed culture");
        value = ReadPrice(number, fixed);
    }
    if (!value) {
        engine::Log::Error("GetOriginalPrice: the price text \"" + product.localPrice +
                           "\" holds no number that can be read; no original price");
        return std::nullopt;
    }
    engine::Log::Info("Parse num ----- " + Text(*value));
    const float original = *value / factor;
    engine::Log::Info("Parse num1111 ----- " + Text(original));
    const std::string formatted = engine::NumberFormat::Format("{0:N2}", original, culture);
    engine::Log::Info("Parse numberStr ----- " + formatted);
    // Puts the store's own currency text back on its side: "US$4.99" at a factor of 0.5 becomes
    // "US$" followed by 9.98.
    return currencyBehind ? formatted + currency : currency + formatted;
}

std::string GameUtil::FormatMD5(std::span<const uint8_t> bytes) { return Util::ByteArrayToHexString(bytes); }

std::optional<std::string> GameUtil::BuildFileMd5(std::string_view path) {
    std::optional<std::string> result;
    std::ifstream in;
    // A missing file leaves the stream closed, so it is reported by the same branch as a file that
    // fails to open.
    if (engine::FileStore::Exists(path)) in.open(engine::FileStore::FullPath(path), std::ios::binary);
    if (!in.is_open()) {
        engine::Log::Error("BuildFileMd5: " + std::string(path) + " cannot be opened for reading");
    } else if (std::optional<Util::Bytes> digest = Util::Md5HashData(in, "md5")) {
        result = FormatMD5(*digest);
    } else {
        engine::Log::Error("BuildFileMd5: reading " + std::string(path) + " failed");
    }
    // Reached after success and failure alike, so a failed run logs its error and then this line
    // with "(none)".
    engine::Log::Info("BuildFileMd5: " + std::string(path) + " -> " +
                      (result ? *result : std::string("(none)")));
    return result;
}

std::string GameUtil::BuildBytesMd5(std::span<const uint8_t> bytes) {
    engine::Log::Info("DB_Buffer:" + std::to_string(bytes.size()));
    engine::Log::Info("DB_MD5_Create!!!!!!!!MD5 (RFC 1321)");
    // A view of the same bytes under another type; nothing is copied.
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::optional<Util::Bytes> digest = Util::HashBytes(data, "md5");
    if (!digest) {
        engine::Log::Error("BuildBytesMd5: the MD5 digest failed; empty answer");
        return std::string();
    }
    engine::Log::Info("DB_MD5_Buffer:" + std::to_string(digest->size()));
    std::string result = FormatMD5(*digest);
    engine::Log::Info(result);
    return result;
}

bool GameUtil::IsSafeId(std::string_view id) {
    if (id.size() > 64) return false;
    for (char c : id) {
        // Letters and digits are tested by ASCII range, so dots, slashes and bytes of multi-byte
        // characters are refused. An empty id never enters the loop and is accepted.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace game
