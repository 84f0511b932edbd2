// libFuzzer target: the downloaded language file. The CSV splitter answers rows or a reason; rows written
// back as CSV (every field quoted) split into the same rows. The import over a table that already holds
// the built-in texts either refuses and leaves the table as it was, or takes every term of the file, and
// importing the same file again changes nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/CsvReader.h"
#include "engine/text/LocalizationTable.h"
#include "engine/text/TextEncoding.h"
#include "fuzz/FuzzSupport.h"

namespace {

using engine::CsvReader;
using engine::LocalizationTable;
using fuzz::Check;

constexpr std::string_view kBuiltIn =
    "Key,English [en],Chinese [zh-CN]\n"
    "OK,OK,\xE7\xA1\xAE\xE5\xAE\x9A\n"
    "Cancel,Cancel,\xE5\x8F\x96\xE6\xB6\x88\n"
    "\"Say \"\"hi\"\"\",\"Hi, you\",\n";

std::string WriteCsv(const std::vector<CsvReader::Row>& rows) {
    std::string out;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r > 0) out += '\n';
        for (size_t c = 0; c < rows[r].size(); ++c) {
            if (c > 0) out += ',';
            out += '"';
            for (char ch : rows[r][c]) out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            out += '"';
        }
    }
    return out;
}

// Everything a reader of the table can see for the given terms.
struct Snapshot {
    std::vector<std::string> languages;
    size_t terms = 0;
    std::vector<std::optional<std::string>> texts;

    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const std::vector<std::string>& terms) {
    const LocalizationTable& table = LocalizationTable::Instance();
    Snapshot s;
    for (const auto& language : table.Languages()) s.languages.push_back(language.name + "|" + language.code);
    s.terms = table.TermCount();
    for (const std::string& term : terms) {
        for (const auto& language : table.Languages())
            s.texts.push_back(table.GetTranslation(term, language.name));
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Text(data, size);

    std::vector<CsvReader::Row> rows;
    const std::string error = CsvReader::Parse(input, ',', rows);
    Check(error.empty() || rows.empty(), "a refused CSV answers no rows");
    if (error.empty()) {
        for (const auto& row : rows) Check(!row.empty(), "every row has a field");
        std::vector<CsvReader::Row> again;
        Check(CsvReader::Parse(WriteCsv(rows), ',', again).empty() && again == rows,
              "rows written back as CSV split into the same rows");
    }

    // The terms a reader would ask for: the built-in ones and the first field of every row of the file.
    std::vector<std::string> terms = {"OK", "Cancel", "Say \"hi\""};
    if (std::optional<std::string> text = engine::TextEncoding::DecodeToUtf8(input)) {
        std::vector<CsvReader::Row> decoded;
        if (CsvReader::Parse(*text, ',', decoded).empty()) {
            for (size_t r = 1; r < decoded.size(); ++r) {
                if (!decoded[r][0].empty()) terms.push_back(decoded[r][0]);
            }
        }
    }

    LocalizationTable& table = LocalizationTable::Instance();
    table.ResetForTests();
    Check(table.ImportCsv(kBuiltIn, true).empty(), "the built-in texts import");
    const Snapshot before = Take(terms);
    const bool replace = size % 2 == 0;
    const std::string importError = table.ImportCsv(input, replace);
    const Snapshot after = Take(terms);
    if (!importError.empty()) {
        Check(after == before, "a refused file leaves the table as it was");
        return 0;
    }
    for (size_t k = 3; k < terms.size(); ++k)
        Check(table.HasTerm(terms[k]), "every term of the file is taken");
    Check(table.ImportCsv(input, replace).empty() && Take(terms) == after,
          "importing the same file again changes nothing");
    return 0;
}
