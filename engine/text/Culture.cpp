#include "engine/text/Culture.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/text/TextEncoding.h"

namespace engine {

namespace {

// Values as .NET 6+ reports them with ICU (CLDR) culture data. Notes on choices where sources differ:
// - "ja-JP" writes the full-width yen sign U+FFE5 and JPY has no decimals; "ko-KR" likewise for KRW.
// - "zh-TW" writes TWD as "$" (CLDR), not the "NT$" of older Windows data.
// - "id-ID" keeps 2 currency decimals (CLDR's IDR digits), so 4990 is "Rp4.990,00".
// - "fr-FR" groups with U+202F (narrow no-break space), "ru-RU" with U+00A0; the space inside a currency
//   pattern such as "n $" is an ordinary space, as .NET writes it.
// - Negative currency follows the positive pattern with a leading sign (.NET on ICU), e.g. "-$4.99".
constexpr const char* kNbsp = "\xC2\xA0";
constexpr const char* kNarrowNbsp = "\xE2\x80\xAF";

Culture Make(const char* name, const char* code, const char* dec, const char* group, const char* symbol,
             int pos, int neg, int currencyDecimals, std::vector<int> groups = {3}) {
    Culture c;
    c.name = name;
    c.currencyCode = code;
    c.decimalSeparator = dec;
    c.groupSeparator = group;
    c.groupSizes = std::move(groups);
    c.currencySymbol = symbol;
    c.currencyPositivePattern = pos;
    c.currencyNegativePattern = neg;
    c.currencyDecimals = currencyDecimals;
    c.positiveInfinity = "\xE2\x88\x9E";
    c.negativeInfinity = "-\xE2\x88\x9E";
    return c;
}

const std::vector<Culture>& Cultures() {
    static const std::vector<Culture> table = {
        Make("zh", "", ".", ",", "\xC2\xA5", 0, 1, 2),
        Make("zh-CN", "CNY", ".", ",", "\xC2\xA5", 0, 1, 2),
        Make("zh-TW", "TWD", ".", ",", "$", 0, 1, 2),
        Make("zh-HK", "HKD", ".", ",", "HK$", 0, 1, 2),
        Make("en-US", "USD", ".", ",", "$", 0, 1, 2),
        Make("en-GB", "GBP", ".", ",", "\xC2\xA3", 0, 1, 2),
        Make("en-CA", "CAD", ".", ",", "$", 0, 1, 2),
        Make("en-AU", "AUD", ".", ",", "$", 0, 1, 2),
        Make("en-IN", "INR", ".", ",", "\xE2\x82\xB9", 0, 1, 2, {3, 2}),
        Make("hi-IN", "INR", ".", ",", "\xE2\x82\xB9", 0, 1, 2, {3, 2}),
        Make("de-DE", "EUR", ",", ".", "\xE2\x82\xAC", 3, 8, 2),
        Make("fr-FR", "EUR", ",", kNarrowNbsp, "\xE2\x82\xAC", 3, 8, 2),
        Make("es-ES", "EUR", ",", ".", "\xE2\x82\xAC", 3, 8, 2),
        Make("es-MX", "MXN", ".", ",", "$", 0, 1, 2),
        Make("ja-JP", "JPY", ".", ",", "\xEF\xBF\xA5", 0, 1, 0),
        Make("ko-KR", "KRW", ".", ",", "\xE2\x82\xA9", 0, 1, 0),
        Make("id-ID", "IDR", ",", ".", "Rp", 0, 1, 2),
        Make("pt-BR", "BRL", ",", ".", "R$", 2, 9, 2),
        Make("ru-RU", "RUB", ",", kNbsp, "\xE2\x82\xBD", 3, 8, 2),
        Make("tr-TR", "TRY", ",", ".", "\xE2\x82\xBA", 0, 1, 2),
        Make("vi-VN", "VND", ",", ".", "\xE2\x82\xAB", 3, 8, 0),
        Make("th-TH", "THB", ".", ",", "\xE0\xB8\xBF", 0, 1, 2),
    };
    return table;
}

// Currencies used by several cultures of the table map to the one a store in that currency is most likely
// to present to this game's players.
constexpr std::pair<const char*, const char*> kCurrencyCultures[] = {
    {"USD", "en-US"}, {"EUR", "de-DE"}, {"GBP", "en-GB"}, {"JPY", "ja-JP"}, {"KRW", "ko-KR"},
    {"CNY", "zh-CN"}, {"TWD", "zh-TW"}, {"HKD", "zh-HK"}, {"INR", "hi-IN"}, {"IDR", "id-ID"},
    {"BRL", "pt-BR"}, {"RUB", "ru-RU"}, {"TRY", "tr-TR"}, {"VND", "vi-VN"}, {"THB", "th-TH"},
    {"MXN", "es-MX"}, {"CAD", "en-CA"}, {"AUD", "en-AU"},
};

// Atomic: the Wi-Fi host's request threads parse numbers in the fixed culture while start-up may set it.
std::atomic<const Culture*>& DefaultSlot() {
    static std::atomic<const Culture*> slot{&Culture::Invariant()};
    return slot;
}

const Culture*& CurrentSlot() {
    static const Culture* slot = Culture::Find("en-US");
    return slot;
}

}  // namespace

const Culture& Culture::Invariant() {
    static const Culture invariant;
    return invariant;
}

const Culture* Culture::Find(std::string_view name) {
    if (name.empty()) return &Invariant();
    for (const Culture& c : Cultures()) {
        if (TextEncoding::EqualsIgnoreCase(c.name, name)) return &c;
    }
    return nullptr;
}

const Culture* Culture::ForCurrency(std::string_view isoCode) {
    for (const auto& [code, culture] : kCurrencyCultures) {
        if (TextEncoding::EqualsIgnoreCase(code, isoCode)) return Find(culture);
    }
    // A code outside the preferred list still finds a culture of the table that uses it.
    for (const Culture& c : Cultures()) {
        if (!c.currencyCode.empty() && TextEncoding::EqualsIgnoreCase(c.currencyCode, isoCode)) return &c;
    }
    return nullptr;
}

std::vector<std::string> Culture::Names() {
    std::vector<std::string> names;
    for (const Culture& c : Cultures()) names.push_back(c.name);
    return names;
}

bool Culture::SetDefault(std::string_view name) {
    const Culture* c = Find(name);
    if (!c) {
        Log::Error("Culture::SetDefault: unknown culture \"" + std::string(name) +
                   "\"; the default stays \"" + DefaultSlot().load()->name + "\"");
        return false;
    }
    DefaultSlot() = c;
    return true;
}

const Culture& Culture::Default() { return *DefaultSlot().load(); }

bool Culture::SetCurrent(std::string_view name) {
    const Culture* c = Find(name);
    if (!c) {
        Log::Error("Culture::SetCurrent: unknown culture \"" + std::string(name) +
                   "\"; the current one stays \"" + CurrentSlot()->name + "\"");
        return false;
    }
    CurrentSlot() = c;
    return true;
}

const Culture& Culture::Current() { return *CurrentSlot(); }

void Culture::ResetForTests() {
    DefaultSlot() = &Invariant();
    CurrentSlot() = Find("en-US");
}

}  // namespace engine
