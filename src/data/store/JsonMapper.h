#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/EngineFwd.h"

namespace game {

// The two ways the game maps JSON onto its records.
//
// Plain: each field takes only its own JSON kind (a whole number for int and long, any number for float and
// double, text for text, true/false for bool). Converting (configuration tables, festival-box and challenge
// records, the Wi-Fi host): additionally a number written as text is read into a number field in the
// mapper's culture, and, once RegisterReadingConversions has run, a whole number or a boolean read into a
// text field becomes its decimal text or "True"/"False". A missing member or null keeps the field's value.
// Setting the culture and the conversions is main-thread work; reading records (Reader, Parse, ReadObject,
// ReadArray, ParsePair) is safe from any thread, as the Wi-Fi host's request threads need.
class JsonMapper {
public:
    enum class Mode { Plain, Converting };

    // Reads the members of one JSON object into fields, in the order asked. The first failure is kept and
    // every later read is skipped, so a record is either read whole or reported.
    class Reader {
    public:
        Reader(const nlohmann::json& object, Mode mode);

        Reader& Field(const char* key, int& out);
        Reader& Field(const char* key, int64_t& out);
        Reader& Field(const char* key, float& out);
        Reader& Field(const char* key, double& out);
        Reader& Field(const char* key, bool& out);
        Reader& Field(const char* key, std::string& out);
        Reader& Field(const char* key, std::vector<int>& out);
        Reader& Field(const char* key, std::vector<int64_t>& out);
        Reader& Field(const char* key, std::vector<float>& out);
        Reader& Field(const char* key, std::vector<double>& out);
        Reader& Field(const char* key, std::vector<std::string>& out);

        // A nested record: `R::Map(Reader&)` reads its members.
        template <class R>
        Reader& Record(const char* key, R& out) {
            return Nested(key, [&out](Reader& inner) { out.Map(inner); });
        }
        // An array of records, kept only when every row reads.
        template <class R>
        Reader& Records(const char* key, std::vector<R>& out) {
            std::vector<R> rows;
            const bool present = EachNested(key, [&rows](Reader& inner) {
                R row;
                row.Map(inner);
                if (inner.Ok()) rows.push_back(std::move(row));
            });
            if (present && Ok()) out = std::move(rows);
            return *this;
        }

        // A list of lists of records in which null leaves a cell empty (a shot table by set and slot), kept
        // only when every cell reads.
        template <class R>
        Reader& RecordTable(const char* key, std::vector<std::vector<std::optional<R>>>& out) {
            std::vector<std::vector<std::optional<R>>> rows;
            const bool present = EachCell(
                key, [&rows] { rows.emplace_back(); },
                [&rows](Reader* inner) {
                    std::optional<R> cell;
                    if (inner) {
                        cell.emplace();
                        cell->Map(*inner);
                    }
                    rows.back().push_back(std::move(cell));
                });
            if (present && Ok()) out = std::move(rows);
            return *this;
        }

        // Whether the member is present and not null.
        bool Has(const char* key) const;
        // Records a failure of the caller's own check (a value out of its range).
        Reader& Refuse(const char* key, const std::string& why);

        bool Ok() const { return error_.empty(); }
        const std::string& Error() const { return error_; }

    private:
        using Read = std::function<void(Reader&)>;
        // Reads the object at `key` with `read`; a missing member reads nothing.
        Reader& Nested(const char* key, const Read& read);
        // Reads each object of the array at `key` with `read`, up to the first failure; false when the member
        // is missing.
        bool EachNested(const char* key, const Read& read);
        // Reads the array of arrays at `key`: `row` starts each inner array, `cell` reads each element (null
        // for a JSON null), up to the first failure; false when the member is missing.
        bool EachCell(const char* key, const std::function<void()>& row, const std::function<void(Reader*)>& cell);
        const nlohmann::json* Member(const char* key) const;
        Reader& Fail(const char* key, const char* expected, const nlohmann::json& got);
        Reader& Nest(const char* key, const Reader& inner);
        template <class T>
        Reader& Number(const char* key, T& out);
        template <class T>
        Reader& NumberList(const char* key, std::vector<T>& out);
        std::optional<std::string> AsText(const nlohmann::json& value) const;

        const nlohmann::json& object_;
        Mode mode_;
        std::string error_;
    };

    // The culture numbers are parsed and formatted in; start-up fixes it to "zh". A name the culture table
    // lacks is refused with a log line and changes nothing.
    static bool SetCulture(std::string_view name);
    static const engine::Culture& GetCulture();

    // Start-up step: whole numbers and booleans may be read into text fields from now on.
    static void RegisterReadingConversions();
    static bool ReadingConversionsRegistered();

    // Parses a JSON text; nullopt with the parser's message in `error`.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);

    // One record from a JSON object text.
    template <class R>
    static std::optional<R> ReadObject(std::string_view text, Mode mode, std::string& error) {
        R record;
        if (!ReadRoot(text, mode, false, error, [&record](Reader& reader) { record.Map(reader); }))
            return std::nullopt;
        return record;
    }

    // Every element of a JSON array text, with the converting mapping; the error names the failing row.
    template <class R>
    static std::optional<std::vector<R>> ReadArray(std::string_view text, std::string& error) {
        std::vector<R> rows;
        const bool read = ReadRoot(text, Mode::Converting, true, error, [&rows](Reader& reader) {
            R row;
            row.Map(reader);
            if (reader.Ok()) rows.push_back(std::move(row));
        });
        if (!read) return std::nullopt;
        return rows;
    }

    // Splits "a,b" into two numbers in the mapper's culture; nullopt unless there are exactly two.
    static std::optional<std::vector<double>> ParsePair(std::string_view text);

private:
    // Parses `text` and reads its root object, or each object of its root array, with `read`; false with
    // `error` set (naming the row of an array) on the first failure.
    static bool ReadRoot(std::string_view text, Mode mode, bool array, std::string& error,
                         const std::function<void(Reader&)>& read);
};

}  // namespace game
