/*
 * Builds a JSON object as one growing string instead of a document tree. Each adder goes through
 * Open, which writes the quoted key and colon, then appends its value and a trailing comma.
 * ReadyToSend relies on that comma, replacing the last character with the closing brace, so a new
 * adder must end the same way. After closing, Open refuses further fields and the text stays as it
 * was.
 */
#include "src/net/VxForm.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/text/Culture.h"
#include "engine/text/JsonText.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextEncoding.h"

namespace game {

std::string VxForm::Quote(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be
                // negative, count as below 0x20 and be escaped.
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[(c >> 4) & 0xF]);
                    out.push_back(kHex[c & 0xF]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
    return out;
}

// On false nothing was written, so the caller must return without adding a value or comma.
bool VxForm::Open(std::string_view key) {
    if (finished_) {
        engine::Log::Error("VxForm: field \"" + std::string(key) +
                           "\" added after the body was closed; dropped");
        return false;
    }
    data_ += Quote(key);
    data_.push_back(':');
    return true;
}

void VxForm::AddField(std::string_view key, std::string_view value) {
    if (!Open(key)) return;
    if (value.empty()) {
        // The text "null" gives the same bytes, so the receiver cannot tell it from an empty
        // value.
        data_ += "\"null\"";
    } else if (engine::TextEncoding::FindInvalidUtf8(value) == std::string_view::npos) {
        data_ += Quote(value);
    } else {
        data_ += Quote(engine::JsonText::ValidUtf8(value, "the request field \"" + std::string(key) + "\""));
    }
    data_.push_back(',');
}

void VxForm::AddField(std::string_view key, const char* value) {
    AddField(key, value ? std::string_view(value) : std::string_view());
}

void VxForm::AddField(std::string_view key, int32_t value) { AddField(key, std::to_string(value)); }

void VxForm::AddField(std::string_view key, int64_t value) { AddField(key, std::to_string(value)); }

// Both literals decay to const char*, which selects that overload and does not come back to this
// one.
void VxForm::AddField(std::string_view key, bool value) { AddField(key, value ? "True" : "False"); }

// One body for both JSON types, which differ in member order; the dumped value is not quoted
// again.
template <class Json>
void VxForm::Embed(std::string_view key, const Json& value) {
    if (!Open(key)) return;
    data_ += engine::JsonText::Dump(value, "the request field \"" + std::string(key) + "\"");
    data_.push_back(',');
}

void VxForm::AddJson(std::string_view key, const nlohmann::json& value) { Embed(key, value); }
void VxForm::AddJson(std::string_view key, const nlohmann::ordered_json& value) { Embed(key, value); }

void VxForm::AddIntList(std::string_view key, const std::vector<int32_t>& list) {
    if (!Open(key)) return;
    data_.push_back('[');
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) data_.push_back(',');
        data_ += std::to_string(list[i]);
    }
    // An empty list gives "[]" and still carries the field's trailing comma.
    data_ += "],";
}

void VxForm::AddFloatList(std::string_view key, const std::vector<float>& list) {
    if (!Open(key)) return;
    data_.push_back('[');
    const engine::Culture& culture = engine::Culture::Default();
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) data_.push_back(',');
        // JSON has no NaN or infinity; such a value goes out as null rather than breaking the body.
        data_ += std::isfinite(list[i])
                     ? engine::NumberFormat::FormatValue(list[i], "G", culture).value_or("null")
                     : std::string("null");
    }
    data_ += "],";
}

const std::string& VxForm::ReadyToSend() {
    if (finished_) return data_;
    finished_ = true;
    // A body without a field, or an empty prepared text, still closes into an object.
    if (data_.empty() || data_ == "{") {
        // Without this case the code below would pop the opening brace and leave only "}", or pop
        // from an empty string.
        data_ = "{}";
        return data_;
    }
    // With one field, {"a":"1", loses its comma and becomes {"a":"1"}.
    data_.pop_back();
    data_.push_back('}');
    return data_;
}

}  // namespace game
