/*
 * Reads JSON members into typed fields, and collects the first problem as a text instead of
 * throwing. ReadRoot parses a document and passes a Reader for its root object, or for each row of
 * an array, to a callback that pulls the fields. Once a Reader holds an error its further reads do
 * nothing, so calls can be chained and checked once at the end. Nested objects get Readers of
 * their own, whose errors are passed outward with the member name in front. The culture and the
 * conversion flag are shared by all Readers.
 */
#include "src/data/store/JsonMapper.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "src/shell/scenes/GameSingletons.h"

namespace game {

namespace {

// Atomic: request threads of the Wi-Fi host read records while the main thread may register or reset.
struct MapperState {
    // Lets AsText turn whole numbers and booleans into text; a game reset switches it off again.
    std::atomic<bool> conversions{false};
};

// The state is created once, on first use, and never deleted, so the reset callback's captured
// pointer stays valid until the process ends.
MapperState& State() {
    static MapperState* state = [] {
        auto* s = new MapperState();
        GameSingletons::OnReset([s] { s->conversions = false; });
        return s;
    }();
    return *state;
}

// Describes the offending value for an error text. Null gets a name too, because list elements can
// be null even though Member filters null members out.
std::string KindName(const nlohmann::json& value) {
    if (value.is_number_integer()) return "the number " + value.dump();
    if (value.is_number()) return "the number " + value.dump();
    if (value.is_string()) return "the text " + value.dump();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    return "null";
}

// A whole number that fits T, from a JSON integer.
template <class T>
std::optional<T> WholeNumber(const nlohmann::json& value) {
    // Unsigned values come first because is_number_integer is true for them as well, and reading
    // one above the int64_t maximum as signed would change its value. For an int field, 3000000000
    // exceeds 2147483647 and yields nullopt.
    if (value.is_number_unsigned()) {
        auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(v);
    }
    if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return std::nullopt;
        return static_cast<T>(v);
    }
    return std::nullopt;
}

// A floating field's value from a double; nullopt for a finite value outside the field's range.
template <class T>
std::optional<T> FloatingNumber(double d) {
    // For a float, 1e300 is refused, while infinity and NaN pass through. A double needs no check.
    if constexpr (std::is_same_v<T, float>) {
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    }
    return static_cast<T>(d);
}

// A number field's value: `exact` JSON kinds always, numeric text only when converting.
template <class T>
std::optional<T> ReadNumber(const nlohmann::json& value, JsonMapper::Mode mode) {
    // An integral field takes only JSON integers here, so the JSON number 5.0 is refused in both
    // modes. The text "5.0" can still pass in Converting mode, through the culture-aware parse
    // below.
    if constexpr (std::is_integral_v<T>) {
        if (value.is_number_integer()) return WholeNumber<T>(value);
    } else {
        if (value.is_number()) return FloatingNumber<T>(value.get<double>());
    }
    if (mode != JsonMapper::Mode::Converting || !value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    if constexpr (std::is_integral_v<T>) {
        // Plain decimal digits are read exactly: through a double, 64-bit values above 2^53 would round.
        T whole = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
        if (end == text.data() + text.size() && error == std::errc()) return whole;
        // Digits too large for T stop here, since the detour through a double could only round
        // them. Other texts that from_chars does not consume whole go on to the culture-aware
        // parse.
        if (error == std::errc::result_out_of_range) return std::nullopt;
    }
    double d = 0;
    if (!engine::NumberFormat::TryParse(text, JsonMapper::GetCulture(), d)) return std::nullopt;
    if constexpr (std::is_integral_v<T>) {
        // Whole numbers in [-2^digits, 2^digits): the bounds are exact doubles, unlike the type's maximum,
        // which rounds up to 2^63 for 64 bits and would let 2^63 through to an overflowing conversion.
        const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
        // For int the limit is 2147483648, so -2147483648 passes and 2147483648 does not. The
        // first test also refuses fractions and NaN, which is unequal to itself; the limits refuse
        // infinities.
        if (d != std::trunc(d) || d < -limit || d >= limit) return std::nullopt;
        return static_cast<T>(d);
    } else {
        return FloatingNumber<T>(d);
    }
}

template <class T>
const char* ExpectedName() {
    if constexpr (std::is_same_v<T, int>) return "a 32-bit whole number";
    if constexpr (std::is_same_v<T, int64_t>) return "a 64-bit whole number";
    return "a number";
}

}  // namespace

JsonMapper::Reader::Reader(const nlohmann::json& object, Mode mode) : object_(object), mode_(mode) {}

// The common gate of the reading methods: null means there is nothing to read, be it an earlier
// error, an absent member or a JSON null. The caller then returns with its output untouched, which
// is how defaults survive.
const nlohmann::json* JsonMapper::Reader::Member(const char* key) const {
    if (!Ok() || !object_.is_object()) return nullptr;
    auto it = object_.find(key);
    if (it == object_.end() || it->is_null()) return nullptr;
    return &*it;
}

// Unlike Member it ignores an earlier error and reports only on the JSON. The lookup may come
// before the object test because find on a non-object returns end().
bool JsonMapper::Reader::Has(const char* key) const {
    auto it = object_.find(key);
    return object_.is_object() && it != object_.end() && !it->is_null();
}

// Keeps the first error and drops later ones. A text field "code" holding 5 in Plain mode gives:
// member "code" must be text, not the number 5.
JsonMapper::Reader& JsonMapper::Reader::Fail(const char* key, const char* expected,
                                             const nlohmann::json& got) {
    if (Ok()) error_ = std::string("member \"") + key + "\" must be " + expected + ", not " + KindName(got);
    return *this;
}

JsonMapper::Reader& JsonMapper::Reader::Refuse(const char* key, const std::string& why) {
    if (Ok()) error_ = std::string("member \"") + key + "\": " + why;
    return *this;
}

// Each level adds its own key in front, so an error reads as a path from the outside in: in
// "data": in "items": member "id" must be a 32-bit whole number, not the text "x".
JsonMapper::Reader& JsonMapper::Reader::Nest(const char* key, const Reader& inner) {
    if (Ok() && !inner.Ok()) error_ = std::string("in \"") + key + "\": " + inner.Error();
    return *this;
}

JsonMapper::Reader& JsonMapper::Reader::Nested(const char* key, const Read& read) {
    const nlohmann::json* value = Member(key);
    if (!value) return *this;
    if (!value->is_object()) return Fail(key, "an object", *value);
    // The inner Reader inherits the mode, so conversion rules are the same at every depth.
    Reader inner(*value, mode_);
    read(inner);
    return Nest(key, inner);
}

// The result tells whether there was something to read, not whether it went well: a wrong kind or
// a bad element also returns true, with the error in this Reader. An empty array returns true
// without calling `read`, so a caller can tell it from an absent member.
bool JsonMapper::Reader::EachNested(const char* key, const Read& read) {
    const nlohmann::json* value = Member(key);
    if (!value) return false;
    if (!value->is_array()) {
        Fail(key, "an array", *value);
        return true;
    }
    for (const auto& element : *value) {
        // A null element is refused as well. Elements before the bad one have already been passed
        // to `read`.
        if (!element.is_object()) {
            Fail(key, "an array of objects", element);
            break;
        }
        Reader inner(element, mode_);
        read(inner);
        if (!inner.Ok()) {
            Nest(key, inner);
            break;
        }
    }
    return true;
}

// Walks an array of arrays and calls `row` before the cells of each inner array. For [[{}, null],
// []] the calls are row, cell with a Reader, cell with nullptr, row; an empty inner array thus
// still counts as a row. The result has the same meaning as in EachNested.
bool JsonMapper::Reader::EachCell(const char* key, const std::function<void()>& row,
                                  const std::function<void(Reader*)>& cell) {
    const nlohmann::json* value = Member(key);
    if (!value) return false;
    if (!value->is_array()) {
        Fail(key, "an array", *value);
        return true;
    }
    for (const auto& inner : *value) {
        if (!inner.is_array()) {
            Fail(key, "an array of arrays", inner);
            return true;
        }
        row();
        for (const auto& element : inner) {
            if (element.is_null()) {
                cell(nullptr);
                continue;
            }
            if (!element.is_object()) {
                Fail(key, "an array of arrays of objects or null", element);
                return true;
            }
            Reader reader(element, mode_);
            cell(&reader);
            if (!reader.Ok()) {
                Nest(key, reader);
                return true;
            }
        }
    }
    return true;
}

template <class T>
JsonMapper::Reader& JsonMapper::Reader::Number(const char* key, T& out) {
    const nlohmann::json* value = Member(key);
    if (!value) return *this;
    std::optional<T> v = ReadNumber<T>(*value, mode_);
    // `out` is assigned only after a successful conversion, so a refused value leaves the field as
    // it was.
    if (!v) return Fail(key, ExpectedName<T>(), *value);
    out = *v;
    return *this;
}

template <class T>
JsonMapper::Reader& JsonMapper::Reader::NumberList(const char* key, std::vector<T>& out) {
    const nlohmann::json* value = Member(key);
    if (!value) return *this;
    if (!value->is_array()) return Fail(key, "an array", *value);
    // Collected in a local list, so one bad element leaves `out` unchanged. A null element is an
    // error, while an empty array replaces the old contents with an empty list.
    std::vector<T> list;
    for (const auto& element : *value) {
        std::optional<T> v = ReadNumber<T>(element, mode_);
        if (!v) return Fail(key, "an array of numbers", element);
        list.push_back(*v);
    }
    out = std::move(list);
    return *this;
}

std::optional<std::string> JsonMapper::Reader::AsText(const nlohmann::json& value) const {
    if (value.is_string()) return value.get<std::string>();
    // Conversion to text needs both Converting mode and the registered flag, whereas ReadNumber
    // looks at the mode alone. A fraction such as 1.5 is refused even then.
    if (mode_ != Mode::Converting || !ReadingConversionsRegistered()) return std::nullopt;
    if (value.is_number_integer()) return value.dump();
    if (value.is_boolean()) return std::string(value.get<bool>() ? "True" : "False");
    return std::nullopt;
}

JsonMapper::Reader& JsonMapper::Reader::Field(const char* key, int& out) { return Number(key, out); }
JsonMapper::Reader& JsonMapper::Reader::Field(const char* key, int64_t& out) { return Number(key, out); }
JsonMapper::Reader& JsonMapper::Reader::Field(const char* key, float& out) { return Number(key, out); }
JsonMapper::Reader& JsonMapper::Reader::Field(const char* key, double& out) { return Number(key, out); }

JsonMapper::Reader& JsonMapper::Reader::Field(const char* key, bool& out) {
    const nlohmann::json* value = Member(key);
    if (!value) return *this;
    // Booleans are not converted in either mode: 1 and "true" are both errors.
    if (!value->is_boolean()) return Fail(key, "true or false", *value);
    out = value->get<bool>();
    return *this;
}

JsonMapper::Reader& JsonMapper::Reader::Field(const char* key, std::string& out) {
    const nlohmann::json* value = Member(key);
    if (!value) return *this;
    std::optional<std::string> text = AsText(*value);
    if (!text) return Fail(key, "text", *value);
    out = std::move(*text);
    return *this;
}

JsonMapper::Reader& JsonMapper::Reader::Field(const char* key, std::vector<int>& out) {
    return NumberList(key, out);
}
JsonMapper::Reader& JsonMapper::Reader::Field(const char* key, std::vector<int64_t>& out) {
    return NumberList(key, out);
}
JsonMapper::Reader& JsonMapper::Reader::Field(const char* key, std::vector<float>& out) {
    return NumberList(key, out);
}
JsonMapper::Reader& JsonMapper::Reader::Field(const char* key, std::vector<double>& out) {
    return NumberList(key, out);
}

JsonMapper::Reader& JsonMapper::Reader::Field(const char* key, std::vector<std::string>& out) {
    const nlohmann::json* value = Member(key);
    if (!value) return *this;
    if (!value->is_array()) return Fail(key, "an array", *value);
    // As in NumberList, the field is replaced only after the whole array has been read; the
    // elements follow the conversion rules of AsText.
    std::vector<std::string> list;
    for (const auto& element : *value) {
        std::optional<std::string> text = AsText(element);
        if (!text) return Fail(key, "an array of texts", element);
        list.push_back(std::move(*text));
    }
    out = std::move(list);
    return *this;
}

bool JsonMapper::SetCulture(std::string_view name) { return engine::Culture::SetDefault(name); }

// ReadNumber and ParsePair ask for the culture at each parse, so a change applies from the next
// number text on.
const engine::Culture& JsonMapper::GetCulture() { return engine::Culture::Default(); }

// The flag lasts until the next game reset, after which conversions must be registered again.
void JsonMapper::RegisterReadingConversions() { State().conversions = true; }

bool JsonMapper::ReadingConversionsRegistered() { return State().conversions; }

std::optional<nlohmann::json> JsonMapper::Parse(std::string_view text, std::string& error) {
    // The throwing parse is used here because its exception carries the reason that is passed back
    // in `error`.
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

// Runs `read` once for an object root, or once for each row when `array` is set. It stops at the
// first bad row, so the callback may already have received earlier rows when false comes back. An
// empty array succeeds without a call.
bool JsonMapper::ReadRoot(std::string_view text, Mode mode, bool array, std::string& error,
                          const std::function<void(Reader&)>& read) {
    std::optional<nlohmann::json> doc = Parse(text, error);
    if (!doc) return false;
    if (!array) {
        if (!doc->is_object()) {
            error = "expected a JSON object";
            return false;
        }
        Reader reader(*doc, mode);
        read(reader);
        if (!reader.Ok()) error = reader.Error();
        return reader.Ok();
    }
    if (!doc->is_array()) {
        error = "expected a JSON array";
        return false;
    }
    for (size_t i = 0; i < doc->size(); ++i) {
        const nlohmann::json& element = (*doc)[i];
        if (!element.is_object()) {
            error = "row " + std::to_string(i) + ": expected an object";
            return false;
        }
        Reader reader(element, mode);
        read(reader);
        if (!reader.Ok()) {
            // Row numbers start at 0, so "row 2" is the third element.
            error = "row " + std::to_string(i) + ": " + reader.Error();
            return false;
        }
    }
    return true;
}

// Needs exactly one comma: "7" and "1,2,3" give nullopt, and "3,4" gives {3, 4}. The comma is
// always the separator, so it cannot serve as a decimal sign here, whatever the culture.
std::optional<std::vector<double>> JsonMapper::ParsePair(std::string_view text) {
    size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    double a = 0;
    double b = 0;
    if (!engine::NumberFormat::TryParse(text.substr(0, comma), GetCulture(), a) ||
        !engine::NumberFormat::TryParse(text.substr(comma + 1), GetCulture(), b)) {
        return std::nullopt;
    }
    return std::vector<double>{a, b};
}

}  // namespace game
