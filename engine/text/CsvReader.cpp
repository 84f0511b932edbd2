/*
 * Reads the text in one forward pass: the outer loop builds a row, the inner loop one field per
 * turn, and both advance the same index. A running line count serves the error messages. Each row
 * gets at least one field, so a blank line becomes a row holding one empty text.
 */
#include "engine/text/CsvReader.h"

namespace engine {

std::string CsvReader::Parse(std::string_view text, char separator, std::vector<Row>& rows) {
    rows.clear();
    if (separator == '"' || separator == '\n' || separator == '\r') {
        return "CSV separator must not be a quote or a line break";
    }
    const size_t n = text.size();
    // A CR not followed by LF ends a line only as the last character; elsewhere it is field data.
    // Callers check i < n first.
    auto lineEnd = [&](size_t i) {
        return text[i] == '\n' || (text[i] == '\r' && (i + 1 == n || text[i + 1] == '\n'));
    };
    size_t i = 0;
    size_t line = 1;
    while (i < n) {
        Row row;
        while (true) {
            std::string field;
            if (i < n && text[i] == '"') {
                const size_t openLine = line;
                bool closed = false;
                for (++i; i < n; ++i) {
                    if (text[i] == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        closed = true;
                        ++i;
                        break;
                    }
                    // Counted here too, so later errors name the line in the text, not the row.
                    if (text[i] == '\n') ++line;
                    field += text[i];
                }
                if (!closed) {
                    rows.clear();
                    return "CSV: the quoted field opened on line " + std::to_string(openLine) +
                           " is never closed";
                }
                if (i < n && text[i] != separator && !lineEnd(i)) {
                    rows.clear();
                    return "CSV line " + std::to_string(line) +
                           ": text after a closing quote (a quote inside a "
                           "quoted field must be doubled)";
                }
            } else {
                while (i < n && text[i] != separator && !lineEnd(i)) field += text[i++];
            }
            row.push_back(std::move(field));
            // A separator promises another field even at the end of the text: "a," gives "a" and
            // an empty field.
            if (i < n && text[i] == separator) {
                ++i;
                continue;
            }
            if (i < n) {
                i += (text[i] == '\r' && i + 1 < n) ? 2 : 1;
                ++line;
            }
            break;
        }
        rows.push_back(std::move(row));
    }
    return {};
}

}  // namespace engine
