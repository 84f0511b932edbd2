#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

// A long text shown as several stacked text objects made from `textTemplate`, so that the ones far outside
// the viewport can be switched off. The viewport is that of the nearest scroll view above the widget unless
// one is set. SetContent builds the text objects one per frame; the widget's height follows the total height
// of its text objects. Heights are canvas units. Main thread only.
class LongText : public engine::Component {
public:
    using Chunks = std::vector<std::string>;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void SetTextTemplate(std::shared_ptr<engine::Template> templ) { textTemplate_ = std::move(templ); }
    void SetScrollRect(engine::RectTransform* viewport);
    float paddingTop() const { return _paddingTop; }
    void SetPaddingTop(float padding) { _paddingTop = padding; }

    const std::string& contentTxt() const { return _contentTxt; }
    const Chunks& contentList() const { return _contentList; }
    float curHeight() const { return curHeight_; }
    float scrollH() const { return _scrollH; }
    std::vector<engine::Text*> textCells() const;

    // An empty text ("null" included) removes every text object; any other is split into `lines` chunks and
    // built anew.
    void SetContent(const std::string& s, int lines);
    // Reads fromPath/file in a later frame and hands `handler` its text in 2 chunks, or nothing on an error.
    engine::RoutineHandle LoadForAndroid(std::string fromPath, std::string file,
                                         std::function<void(std::optional<Chunks>)> handler);
    // Reads fromPath/file at once: its text in 2 chunks, or nothing on an error.
    std::optional<Chunks> LoadForIOS(const std::string& fromPath, const std::string& file);

    // Cut at line feeds and dealt in order into at most `lines` chunks, each line followed by "\n"; the first
    // chunks take one line more when the lines do not divide evenly. A text without a line feed is one chunk
    // as it stands.
    static Chunks Split(const std::string& text, int lines);

private:
    engine::Routine Build();
    engine::Routine ReadLater(std::string fromPath, std::string file,
                              std::function<void(std::optional<Chunks>)> handler);
    void DestroyCells();
    bool InView(const engine::RectTransform& cell) const;
    void SetOwnHeight(float height);

    std::shared_ptr<engine::Template> textTemplate_;
    engine::Handle<engine::RectTransform> _scrollRect;
    std::string _contentTxt;
    Chunks _contentList;
    float _scrollH = 0;
    float curHeight_ = 0;
    std::vector<engine::Handle<engine::Text>> _textCells;
    float _paddingTop = 34;
    engine::RoutineHandle building_;
};

}  // namespace game
