#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// A label whose text is a term of the localisation table: it shows the term's text in the current language
// and writes it again whenever the language changes, for as long as the label still shows what it last
// wrote (code that sets a text of its own takes the label over). Every label of a window layout whose text
// is a term gets one as the layout is built, so layouts name their texts by term. Main thread.
class LocalizedText : public engine::Component {
public:
    // Gives `text` a follower when its text is a term of the table (answers it), or answers null.
    static LocalizedText* Follow(engine::Text& text);
    // Code naming the term of a label: shows its text in the current language and follows the language.
    static LocalizedText& Show(engine::Text& text, const std::string& term);
    // A label that code fills: `term`'s text when a term is given (and followed), else `shown` as it stands.
    static void Write(engine::Text* text, const std::string& shown, const std::string& term);

    const std::string& Term() const { return term_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Apply();

    engine::Handle<engine::Text> text_;
    std::string term_;
    std::string written_;
    int languageListener_ = 0;
};

}  // namespace game
