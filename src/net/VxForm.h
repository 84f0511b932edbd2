#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The body of one server request: a JSON object text built field by field, in the order appended, with no
// white space. Every scalar goes out as a JSON string (an empty value as the string "null"); nested JSON
// enters only through AddJson, from our own serializer, so no caller's text can add fields. Text that is not
// valid UTF-8 goes out with each bad byte as U+FFFD and a warning naming the field. Closed once by
// ReadyToSend. Main thread.
class VxForm {
public:
    VxForm() = default;

    void AddField(std::string_view key, std::string_view value);
    void AddField(std::string_view key, const char* value);  // null is sent as "null"
    void AddField(std::string_view key, const std::string& value) { AddField(key, std::string_view(value)); }
    void AddField(std::string_view key, int32_t value);  // decimal
    void AddField(std::string_view key, int64_t value);  // decimal
    void AddField(std::string_view key, bool value);     // "True" or "False"
    // A nested value written by the JSON serializer, embedded as it is.
    void AddJson(std::string_view key, const nlohmann::json& value);
    void AddJson(std::string_view key, const nlohmann::ordered_json& value);  // members in their order
    void AddIntList(std::string_view key, const std::vector<int32_t>& list);
    // Each number in the general format (7 significant digits) of the fixed number culture.
    void AddFloatList(std::string_view key, const std::vector<float>& list);

    // Closes the body on the first call (the last character, a field's trailing comma or a prepared text's
    // closing brace, becomes "}") and answers the finished text; later calls answer the same text.
    const std::string& ReadyToSend();
    const std::string& GetData() { return ReadyToSend(); }
    // A prepared JSON object text in place of the whole body; passes ReadyToSend unchanged.
    void SetData(std::string text) { data_ = std::move(text); }

    bool Finished() const { return finished_; }

    // The JSON string form of `text`: quotes, and escapes for quote, backslash and control characters.
    static std::string Quote(std::string_view text);

private:
    bool Open(std::string_view key);  // false once closed (logged)
    template <class Json>
    void Embed(std::string_view key, const Json& value);

    std::string data_ = "{";
    bool finished_ = false;
};

}  // namespace game
