#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "src/shell/util/StringExtension.h"

namespace game {

// The game's shared stateless operations: scene-object search, angles, time texts and Unix-second
// conversions, text tests, store price texts and MD5 texts. Main thread.
class GameUtil {
public:
    // A calendar date and clock time in the device's time zone. dayOfWeek and dayOfYear are derived by
    // this class; callers set the other fields (MakeDateTime fills all of them).
    using LocalDateTime = engine::WallClock::CivilTime;

    // What the price text reads of one store product (the product table's record).
    struct StorePrice {
        std::string localPrice;         // the price text as the store shows it, e.g. "US$4.99", "4,99 €"
        std::string priceAmountMicros;  // the store's price in millionths of the currency unit; may be empty
        std::string currencyCode;       // ISO 4217; may be empty
    };
    // The product for an id, or nullopt when the table has none.
    using StorePriceLookup = std::function<std::optional<StorePrice>(std::string_view productId)>;

    // Sets the named layer on the object and every descendant. An unknown name or a null object is refused
    // with a logged error and changes nothing.
    static bool SetLayer(engine::GameObject* object, std::string_view layerName);
    // Pre-order depth-first search by exact name, the start itself first; inactive objects count. Null when
    // nothing matches or the start is null.
    static engine::GameObject* FindChild(engine::GameObject* object, std::string_view name);
    static engine::Transform* FindChild(engine::Transform* transform, std::string_view name);
    // The object's own component, else the nearest ancestor's.
    template <class T>
    static T* GetComponentInParent(const engine::Transform& transform) {
        return transform.GetGameObject()->GetComponentInParent<T>();
    }

    // Unsigned angle from `from` to `to` in degrees, 360 minus it when the cross product's z is negative:
    // the result lies in [0, 360).
    // Screen pixels as canvas units of the root canvas `object` draws in (unchanged under no canvas).
    static engine::Vector2 ScreenToCanvasUnits(const engine::GameObject& object, engine::Vector2 pixels);
    static float GetAngle(engine::Vector3 from, engine::Vector3 to);
    // An angle above 180 or below -180 brought towards -180..180 by whole turns; others unchanged.
    static float GetNormalizedAngle(float angle);
    // |dot(a - b, normalised direction)|.
    static float GetDirectionDistance(engine::Vector3 a, engine::Vector3 b, engine::Vector3 direction);
    // Screen height over width in pixels (no density is read, whatever the name says).
    static float GetDeviceDpi();

    // "HH:MM:SS" with at least two digits per part; hours are not wrapped (90000 gives "25:00:00").
    static std::string ConvertToTimeStr(int64_t seconds);
    // "MM:SS"; minutes are not wrapped (6000 gives "100:00").
    static std::string ConvertToTimeStrMS(int64_t seconds);
    // "1m" below 60 (zero and negatives too), else "Nm", "Nh Nm" or "Nd Nh Nm"; left-over seconds dropped.
    static std::string ConvertToTimeStrDHM(int64_t seconds);

    // Unix seconds and local date-times. The local epoch is 1970-01-01 00:00 UTC shifted by the device zone's
    // offset on that date; both directions use that one offset, so ConvertDateTimeString(GetTime(x)) == x
    // for every x that GetTime accepts (64-bit, never cut to 32).

    // Offset from UTC in minutes that the local epoch uses.
    static int LocalEpochOffsetMinutes();
    // Whole decimal seconds (an optional '-' and digits) added to the local epoch. nullopt, with a logged
    // warning, for any other text or more than 15 digits (beyond about 31 million years).
    static std::optional<LocalDateTime> GetTime(std::string_view unixSeconds);
    // Seconds from the local epoch, truncated toward zero, in plain decimal (a '-' before 1970).
    static std::string ConvertDateTimeString(const LocalDateTime& dateTime);
    // Whole seconds from `pre` to `now`, truncated toward zero.
    static int64_t GetTimeOffset(const LocalDateTime& now, const LocalDateTime& pre);
    // Whether day2 is the calendar day after day1: within one year by day of the year; across years only
    // when day2 is at most 2 days after day1 and its weekday is the next one.
    static bool isDayContonue(const LocalDateTime& day1, const LocalDateTime& day2);
    // A date-time with every field filled; out-of-range fields carry over (month 13 is next January).
    static LocalDateTime MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0,
                                      int second = 0, int millisecond = 0);

    // Yes for no text, the empty text, and "null" in any letter case.
    static bool IsNullOrEmpty(OptionalText text);
    static bool IsNullOrEmpty(const char* text);
    // Ids that end up in file names and resource paths (player ids, deep-link ids): letters, digits, "_" and
    // "-", at most 64; the empty id (a guest before login) is allowed.
    static bool IsSafeId(std::string_view id);
    // One or more ASCII digits and nothing else.
    static bool IsStringNumeric(OptionalText text);
    // Yes for no text or the empty text; otherwise IsStringNumeric.
    static bool IsStringNumericOrNull(OptionalText text);
    // Byte offset of the first ASCII digit, -1 when none (or no text).
    static int GetFirstNumberIndex(OptionalText text);
    // Whether any character (not only the first) is an ASCII digit; no for no text.
    static bool IsFirstCharNumber(OptionalText text);
    // The pieces between line feeds, in order: n line feeds give n + 1 lines (the empty text is one line).
    static std::vector<std::string> SplitLines(const std::string& text);

    // The undiscounted price text of a store product at `discount` percent off (50 is half price), written
    // like the store's own text: "US$4.99" at 50 gives "US$9.98". The empty text for an empty id, an id the
    // lookup lacks, or a product without a price text. nullopt, with the reason logged as an error, when the
    // price cannot be read or the discount is not below 100; never a half-built text.
    static std::optional<std::string> GetOriginalPrice(OptionalText productId, float discount,
                                                       const StorePriceLookup& lookup);
    static std::optional<std::string> GetOriginalPrice(const StorePrice& product, float discount);

    static std::string FormatMD5(std::span<const uint8_t> bytes);
    // MD5 of a file in the data folder, logged; nullopt (logged as an error) when it cannot be opened or
    // read.
    static std::optional<std::string> BuildFileMd5(std::string_view path);
    // MD5 of the bytes, with the digest's steps logged; the empty text when the digest fails.
    static std::string BuildBytesMd5(std::span<const uint8_t> bytes);
};

}  // namespace game
