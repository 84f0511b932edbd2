#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/FormatArg.h"

namespace engine {

// The game's translations: languages (by name, with an optional code such as "zh-CN"), terms and their text
// in each language, and the current language with a change event. One instance for the run; tests reset it.
//
// Language names match without regard to letter case; with the region allowed to go, "Chinese (Traditional)"
// also finds "Chinese" and "chinese" finds "Chinese (Simplified)" (the region is a trailing "(...)" part).
// Terms are matched exactly. Main thread only.
class LocalizationTable {
public:
    struct Language {
        std::string name;
        std::string code;
    };

    static LocalizationTable& Instance();
    void ResetForTests();  // no languages, no terms, no current language, no listeners

    // Adds a language (or answers the one of that name), giving it `code` when it has none yet.
    size_t AddLanguage(std::string_view name, std::string_view code = "");
    const std::vector<Language>& Languages() const { return languages_; }
    bool HasLanguage(std::string_view name, bool allowRegionless = true) const;
    // The table's own spelling of a language, found by name (as above) or by its code.
    std::optional<std::string> FindLanguage(std::string_view name, bool allowRegionless = true) const;

    const std::string& CurrentLanguage() const { return current_; }
    std::string CurrentLanguageCode() const;
    // False, with a log line and no change, for a language the table does not have. Listeners run only when
    // the current language really changes.
    bool SetCurrentLanguage(std::string_view name, bool allowRegionless = true);
    int AddLanguageChangedListener(std::function<void()> listener);  // answers an id for removal
    void RemoveLanguageChangedListener(int id);

    // The text of a term in the current language (or the given one); nullopt when the term, the language
    // or that translation is missing, so callers can fall back to the term.
    std::optional<std::string> GetTranslation(std::string_view term) const;
    std::optional<std::string> GetTranslation(std::string_view term, std::string_view language) const;
    // The translation; where the current language has none, the text of the table's first language (the one
    // the terms are written from), so a term that is a key never reaches the screen; the term itself when
    // the table has no text for it at all.
    std::string Translate(std::string_view term) const;
    bool HasTerm(std::string_view term) const { return terms_.find(term) != terms_.end(); }
    size_t TermCount() const { return terms_.size(); }
    std::vector<std::string> Terms() const;  // in order
    void SetTranslation(std::string_view term, std::string_view language, std::string_view text);

    // The translation with "{0}", "{1:N0}"... filled in the current culture (NumberFormat rules) and every
    // "%%" replaced by the first argument's text, the placeholder the translated texts use for one value.
    // nullopt when there is no translation; a translation whose items cannot be filled is logged and
    // answered with its "%%" replaced only.
    std::optional<std::string> Format(std::string_view term, std::initializer_list<FormatArg> args) const;

    // Imports CSV with "," between fields. Header: "Key", then any of the columns "Type", "Desc" or
    // "Description", then one column per language named "English" or "English [en]"; empty header cells
    // are ignored. Each later row is a term and its translations; an empty field is no translation. UTF-8
    // with or without a byte-order mark (UTF-16/32 with a mark are decoded too).
    // In replace mode the imported languages lose every translation they had and take the file's; otherwise
    // the file's non-empty fields are added over what is there. Languages new to the table are added.
    // Answers an empty text on success; otherwise the fault, and the table is unchanged.
    std::string ImportCsv(std::string_view text, bool replaceMode);
    // Imports a text asset of the resource store, in replace mode; answers an error text as ImportCsv does.
    std::string LoadFromResource(const std::string& path);
    // Drops every term and language; the current language name stays (it reports again once a language of
    // that name is imported).
    void Clear();

private:
    LocalizationTable() = default;
    std::optional<size_t> LanguageIndex(std::string_view name, bool allowRegionless) const;

    std::vector<Language> languages_;
    std::map<std::string, std::vector<std::string>, std::less<>> terms_;  // one text per language; "" is none
    std::string current_;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine
