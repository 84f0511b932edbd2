/*
 * Stores, for each term, a list of texts indexed by the language's position in languages_, so
 * languages are only appended and never reordered while terms exist. Lookups resolve a language
 * name to that index, then read the term's list, which may be shorter than the language list.
 * ImportCsv decodes and parses a file, fills a copy of the table and moves it in at the end.
 * Listeners hear only a change made through SetCurrentLanguage, not an import or Clear.
 */
#include "engine/text/LocalizationTable.h"

#include <span>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/text/CsvReader.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextEncoding.h"

namespace engine {

namespace {

// "Chinese (Traditional)" -> "Chinese".
std::string_view WithoutRegion(std::string_view name) {
    if (size_t open = name.find('('); open != std::string_view::npos) name = name.substr(0, open);
    return TextEncoding::Trim(name);
}

// ImportCsv skips columns with these headers, so no language can be imported under one of these
// names.
bool IsDescriptionColumn(std::string_view name) {
    return TextEncoding::EqualsIgnoreCase(name, "Type") || TextEncoding::EqualsIgnoreCase(name, "Desc") ||
           TextEncoding::EqualsIgnoreCase(name, "Description");
}

// "English [en]" -> {"English", "en"}.
LocalizationTable::Language ParseLanguageHeader(std::string_view cell) {
    cell = TextEncoding::Trim(cell);
    if (!cell.empty() && cell.back() == ']') {
        // The last "[" counts, so a name may hold brackets itself. For "English [en]" the size is
        // 12 and open is 8, which leaves 12 - 8 - 2 = 2 characters for the code.
        if (size_t open = cell.rfind('['); open != std::string_view::npos) {
            return {std::string(TextEncoding::Trim(cell.substr(0, open))),
                    std::string(TextEncoding::Trim(cell.substr(open + 1, cell.size() - open - 2)))};
        }
    }
    return {std::string(cell), ""};
}

// Lists are not lengthened when a language is added later, so an index past the end means "no text
// yet". The static empty string keeps the returned reference valid.
const std::string& TextAt(const std::vector<std::string>& texts, size_t index) {
    static const std::string none;
    return index < texts.size() ? texts[index] : none;
}

}  // namespace

LocalizationTable& LocalizationTable::Instance() {
    static LocalizationTable table;
    return table;
}

// Goes further than Clear: it also forgets the current language and the listeners and starts their
// ids again at 1.
void LocalizationTable::ResetForTests() {
    languages_.clear();
    terms_.clear();
    current_.clear();
    listeners_.clear();
    nextListenerId_ = 1;
}

// Finds the language by name without regard to case, or appends it. The index stays good until the
// languages are cleared.
size_t LocalizationTable::AddLanguage(std::string_view name, std::string_view code) {
    for (size_t i = 0; i < languages_.size(); ++i) {
        if (TextEncoding::EqualsIgnoreCase(languages_[i].name, name)) {
            // A code is filled in once; a later, different code does not replace it.
            if (languages_[i].code.empty()) languages_[i].code = std::string(code);
            return i;
        }
    }
    languages_.push_back({std::string(name), std::string(code)});
    return languages_.size() - 1;
}

// Runs from the strictest match to the loosest, one full pass each, so an exact name later in the
// list beats a code earlier in it.
std::optional<size_t> LocalizationTable::LanguageIndex(std::string_view name, bool allowRegionless) const {
    name = TextEncoding::Trim(name);
    if (name.empty()) return std::nullopt;
    for (size_t i = 0; i < languages_.size(); ++i) {
        if (TextEncoding::EqualsIgnoreCase(languages_[i].name, name)) return i;
    }
    for (size_t i = 0; i < languages_.size(); ++i) {
        if (!languages_[i].code.empty() && TextEncoding::EqualsIgnoreCase(languages_[i].code, name)) return i;
    }
    if (!allowRegionless) return std::nullopt;
    const std::string_view base = WithoutRegion(name);
    // A language named exactly like the base wins over a sibling region: "Chinese (Traditional)" finds
    // "Chinese" before "Chinese (Simplified)".
    for (size_t i = 0; i < languages_.size(); ++i) {
        if (TextEncoding::EqualsIgnoreCase(languages_[i].name, base)) return i;
    }
    // Among sibling regions the one added first wins: with no plain "Chinese", "Chinese
    // (Traditional)" finds "Chinese (Simplified)".
    for (size_t i = 0; i < languages_.size(); ++i) {
        if (TextEncoding::EqualsIgnoreCase(WithoutRegion(languages_[i].name), base)) return i;
    }
    return std::nullopt;
}

bool LocalizationTable::HasLanguage(std::string_view name, bool allowRegionless) const {
    return LanguageIndex(name, allowRegionless).has_value();
}

std::optional<std::string> LocalizationTable::FindLanguage(std::string_view name,
                                                           bool allowRegionless) const {
    if (auto index = LanguageIndex(name, allowRegionless)) return languages_[*index].name;
    return std::nullopt;
}

std::string LocalizationTable::CurrentLanguageCode() const {
    if (auto index = LanguageIndex(current_, false)) return languages_[*index].code;
    return {};
}

bool LocalizationTable::SetCurrentLanguage(std::string_view name, bool allowRegionless) {
    auto index = LanguageIndex(name, allowRegionless);
    if (!index) {
        Log::Warning("Localization: no language \"" + std::string(name) +
                     "\" in the table; the language stays \"" + current_ + "\"");
        return false;
    }
    // The name is compared in the table's spelling, so asking for the same language by code or in
    // other letter case calls no listener.
    if (languages_[*index].name == current_) return true;
    current_ = languages_[*index].name;
    // The ids are collected before the first call, so a listener added during this round waits for
    // the next change.
    std::vector<int> ids;
    for (const auto& entry : listeners_) ids.push_back(entry.first);
    // A listener may add or remove listeners; each one still present when its turn comes is called once.
    for (int id : ids) {
        for (const auto& entry : listeners_) {
            if (entry.first == id) {
                // Called through a copy because a listener may remove itself, which destroys the
                // stored function. The break matters too: the call may have changed listeners_, so
                // this inner loop must not go on.
                auto listener = entry.second;
                listener();
                break;
            }
        }
    }
    return true;
}

int LocalizationTable::AddLanguageChangedListener(std::function<void()> listener) {
    const int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void LocalizationTable::RemoveLanguageChangedListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

std::optional<std::string> LocalizationTable::GetTranslation(std::string_view term) const {
    return GetTranslation(term, current_);
}

// An unknown term, an unknown language and an empty text all give the same empty answer, which
// lets Translate fall back. The language must match by name or code; regions are not dropped.
std::optional<std::string> LocalizationTable::GetTranslation(std::string_view term,
                                                             std::string_view language) const {
    auto it = terms_.find(term);
    if (it == terms_.end()) return std::nullopt;
    auto index = LanguageIndex(language, false);
    if (!index) return std::nullopt;
    const std::string& text = TextAt(it->second, *index);
    if (text.empty()) return std::nullopt;
    return text;
}

std::vector<std::string> LocalizationTable::Terms() const {
    std::vector<std::string> terms;
    terms.reserve(terms_.size());
    for (const auto& entry : terms_) terms.push_back(entry.first);
    return terms;
}

// Tries the current language, then the first one in the table, then answers the term itself, so a
// missing text shows up as its key.
std::string LocalizationTable::Translate(std::string_view term) const {
    if (auto text = GetTranslation(term)) return *std::move(text);
    if (!languages_.empty()) {
        if (auto text = GetTranslation(term, languages_.front().name)) return *std::move(text);
    }
    return std::string(term);
}

// Creates the language and the term when they are new. Gaps in the term's list are filled with
// empty texts, which lookups treat as missing.
void LocalizationTable::SetTranslation(std::string_view term, std::string_view language,
                                       std::string_view text) {
    const size_t index = AddLanguage(language);
    auto it = terms_.find(term);
    if (it == terms_.end()) it = terms_.emplace(std::string(term), std::vector<std::string>{}).first;
    if (it->second.size() <= index) it->second.resize(index + 1);
    it->second[index] = std::string(text);
}

// Uses the current language only, without Translate's fallbacks. With the arguments 3 and "gems",
// "Buy %% {1}" splits into "Buy " and " {1}"; the first piece is copied, "3" is put in for the
// mark, and the second becomes " gems".
std::optional<std::string> LocalizationTable::Format(std::string_view term,
                                                     std::initializer_list<FormatArg> args) const {
    std::optional<std::string> translation = GetTranslation(term);
    if (!translation) return std::nullopt;
    const Culture& culture = Culture::Current();
    std::span<const FormatArg> values(args.begin(), args.size());
    std::string first;
    if (!values.empty()) first = NumberFormat::FormatValue(values[0], "", culture).value_or("");

    // Pieces between "%%" are filled one by one so a value put in for "%%" is never read as a pattern.
    std::string out;
    std::string_view rest = *translation;
    bool filled = true;
    std::string error;
    while (true) {
        // Without arguments there is nothing to put in, so "%%" stays as written and the whole
        // text is one piece.
        const size_t mark = values.empty() ? std::string_view::npos : rest.find("%%");
        std::string_view piece = rest.substr(0, mark);
        std::optional<std::string> text;
        // After one piece fails, the others are copied unformatted, since out is thrown away
        // below.
        if (filled && piece.find_first_of("{}") != std::string_view::npos) {
            text = NumberFormat::TryFormat(piece, values, culture, &error);
            if (!text) filled = false;
        }
        out += text ? *text : std::string(piece);
        if (mark == std::string_view::npos) break;
        out += first;
        rest.remove_prefix(mark + 2);
    }
    if (!filled) {
        Log::Error("Localization: the translation of \"" + std::string(term) +
                   "\" cannot be formatted: " + error);
        // Starts over from the translation so no half-formatted text gets out: "%%" is filled,
        // every brace stays as written.
        std::string plain;
        rest = *translation;
        for (size_t mark; !values.empty() && (mark = rest.find("%%")) != std::string_view::npos;) {
            plain.append(rest.substr(0, mark)).append(first);
            rest.remove_prefix(mark + 2);
        }
        plain.append(rest);
        return plain;
    }
    return out;
}

// Answers an empty text on success, otherwise the reason, with the table unchanged.
std::string LocalizationTable::ImportCsv(std::string_view bytes, bool replaceMode) {
    std::string error;
    std::optional<std::string> text = TextEncoding::DecodeToUtf8(bytes, &error);
    if (!text) return "Localization CSV: " + error;
    std::vector<CsvReader::Row> rows;
    error = CsvReader::Parse(*text, ',', rows);
    if (!error.empty()) return "Localization " + error;
    // Reading rows[0][0] relies on the parser giving each row at least one field.
    if (rows.empty() || TextEncoding::Trim(rows[0][0]).empty()) {
        return "Localization CSV: empty; the first row must be the header \"Key,...,<languages>\"";
    }
    const CsvReader::Row& header = rows[0];
    if (!TextEncoding::EqualsIgnoreCase(TextEncoding::Trim(header[0]), "Key")) {
        return "Localization CSV: the header must start with \"Key\", not \"" + header[0] + "\"";
    }

    // Work on copies so a fault found half-way leaves the table as it was.
    LocalizationTable next;
    next.languages_ = languages_;
    next.terms_ = terms_;
    // Maps each column to its language index and stays unset for skipped ones. In an empty table,
    // "Key,Type,English,German" gives unset, unset, 0, 1.
    std::vector<std::optional<size_t>> columnLanguage(header.size());
    std::vector<size_t> imported;
    for (size_t c = 1; c < header.size(); ++c) {
        std::string_view cell = TextEncoding::Trim(header[c]);
        if (cell.empty() || IsDescriptionColumn(cell)) continue;
        Language language = ParseLanguageHeader(cell);
        // Checks only this file's columns; a language the table already holds is simply updated.
        for (size_t seen : imported) {
            if (TextEncoding::EqualsIgnoreCase(next.languages_[seen].name, language.name)) {
                return "Localization CSV: the language \"" + language.name + "\" has two columns";
            }
        }
        const size_t index = next.AddLanguage(language.name, language.code);
        columnLanguage[c] = index;
        imported.push_back(index);
    }
    if (imported.empty()) return "Localization CSV: the header names no language column";

    // Blanks only the languages this file names. Terms the file lacks stay in the table with those
    // texts empty, and other languages keep theirs.
    if (replaceMode) {
        for (auto& [term, texts] : next.terms_) {
            for (size_t index : imported) {
                if (index < texts.size()) texts[index].clear();
            }
        }
    }
    for (size_t r = 1; r < rows.size(); ++r) {
        const CsvReader::Row& row = rows[r];
        // A shorter row is fine, its missing cells count as empty. The number reported counts
        // rows, which differs from the text line once a quoted field holds a line break.
        if (row.size() > header.size()) {
            return "Localization CSV: row " + std::to_string(r + 1) + " (term \"" + row[0] + "\") has " +
                   std::to_string(row.size()) + " fields, the header only " + std::to_string(header.size());
        }
        // Also passes over blank lines, which arrive as one empty field.
        if (row[0].empty()) continue;
        auto it = next.terms_.find(row[0]);
        if (it == next.terms_.end()) it = next.terms_.emplace(row[0], std::vector<std::string>{}).first;
        std::vector<std::string>& texts = it->second;
        // Makes room for each language index before the writes below.
        if (texts.size() < next.languages_.size()) texts.resize(next.languages_.size());
        for (size_t c = 1; c < row.size(); ++c) {
            // An empty cell leaves the present text alone, so a merge cannot erase a translation.
            // When a term appears twice, the later non-empty cell wins.
            if (!columnLanguage[c] || row[c].empty()) continue;
            texts[*columnLanguage[c]] = row[c];
        }
    }
    // Only these two members move over; the current language and the listeners stay, as next never
    // received them.
    languages_ = std::move(next.languages_);
    terms_ = std::move(next.terms_);
    return {};
}

std::string LocalizationTable::LoadFromResource(const std::string& path) {
    auto asset = Resources::Load<TextAsset>(path);
    if (!asset) return "Localization: no text resource at \"" + path + "\"";
    // Replace mode: a second resource naming the same languages first blanks the texts the earlier
    // one gave them.
    return ImportCsv(asset->Text(), true);
}

// The current language name and the listeners survive, so lookups work again once an import brings
// that language back.
void LocalizationTable::Clear() {
    languages_.clear();
    terms_.clear();
}

}  // namespace engine
