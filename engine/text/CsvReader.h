#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Splits CSV text into rows of fields. A field that starts with a quote is quoted: it may hold the separator,
// line breaks and doubled quotes ("" stands for one quote), and must be followed by a separator, a line
// break or the end. A quote inside an unquoted field is kept as written. Lines end with LF or CR LF; a CR
// LF inside a quoted field is kept as it is. A last line break does not start an extra row.
class CsvReader {
public:
    using Row = std::vector<std::string>;

    // Answers an empty text on success, otherwise what is wrong and on which line (`rows` is then cleared).
    static std::string Parse(std::string_view text, char separator, std::vector<Row>& rows);
};

}  // namespace engine
