/*
 * Shows a long text as a run of text objects and hides those outside the viewport. SetContent
 * splits the text and starts Build, which makes one object per chunk and waits a frame between
 * them, while Update switches the objects in _textCells on or off and raises the widget's height
 * as they come in. Start supplies the viewport height that InView tests against; without a
 * viewport every object counts as visible. The two file loaders only read and split: passing the
 * result to SetContent is left to the caller.
 */
#include "src/shell/widgets/text/LongText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/shell/screen/RectLocalPosition.h"
#include "src/shell/util/GameUtil.h"

namespace game {

namespace {

constexpr int kLoadedChunks = 2;

// Read in binary, so line endings arrive unchanged. An empty file gives an empty string, not
// nullopt, which lets callers tell it from a file that could not be opened.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "read failed";
        return std::nullopt;
    }
    return text.str();
}

}  // namespace

LongText::Chunks LongText::Split(const std::string& text, int lines) {
    const std::vector<std::string> pieces = GameUtil::SplitLines(text);
    if (pieces.size() < 2) return {text};
    // Never more chunks than lines, so each chunk gets at least one; a request below 1 becomes a
    // single chunk.
    const size_t count = lines < 1 ? 1 : std::min(static_cast<size_t>(lines), pieces.size());
    // 7 lines in 3 chunks give each = 2 and extra = 1, so the chunks take 3, 2 and 2 lines. The
    // takes add up to the number of pieces, which keeps `next` in range.
    const size_t each = pieces.size() / count;
    const size_t extra = pieces.size() % count;
    Chunks chunks;
    size_t next = 0;
    for (size_t c = 0; c < count; ++c) {
        std::string chunk;
        const size_t take = each + (c < extra ? 1 : 0);
        for (size_t i = 0; i < take; ++i) chunk += pieces[next++] + "\n";
        chunks.push_back(std::move(chunk));
    }
    return chunks;
}

void LongText::SetScrollRect(engine::RectTransform* viewport) {
    _scrollRect = engine::Handle<engine::RectTransform>(viewport);
}

void LongText::Start() {
    // A viewport set before Start is kept. Otherwise the search begins at the parent, not at the
    // widget's own object.
    if (!_scrollRect) {
        const engine::GameObject* parent = GetGameObject()->Parent();
        if (engine::ScrollRect* scroll =
                parent ? parent->GetComponentInParent<engine::ScrollRect>() : nullptr) {
            _scrollRect = engine::Handle<engine::RectTransform>(scroll->Viewport());
        }
    }
    if (engine::RectTransform* viewport = _scrollRect.Get()) {
        _scrollH = viewport->Size().y;
    } else {
        engine::Log::Warning("LongText \"" + Name() +
                             "\": no viewport above it; every text object stays shown");
    }
}

void LongText::OnDisable() { StopRoutine(building_); }

std::vector<engine::Text*> LongText::textCells() const {
    std::vector<engine::Text*> cells;
    for (const auto& cell : _textCells) {
        // A handle may still resolve to an object already marked for destruction; such cells are
        // left out.
        if (engine::Text* text = cell.Get(); text && !text->GetGameObject()->PendingDestroy())
            cells.push_back(text);
    }
    return cells;
}

void LongText::SetContent(const std::string& s, int lines) {
    // The running build is stopped first; otherwise it would go on adding its old chunks to
    // _textCells beside the new ones.
    StopRoutine(building_);
    if (GameUtil::IsNullOrEmpty(s)) {
        DestroyCells();
        return;
    }
    _contentTxt = s;
    _contentList = Split(s, lines);
    building_ = StartRoutine(Build());
}

void LongText::DestroyCells() {
    for (const auto& cell : _textCells) {
        if (engine::Text* text = cell.Get()) engine::World::Instance().Destroy(text->GetGameObject());
    }
    _textCells.clear();
}

bool LongText::InView(const engine::RectTransform& cell) const {
    const engine::RectTransform* viewport = _scrollRect.Get();
    if (!viewport) return true;
    const float y = viewport->GetPlacement().ToLocal(cell.GetPlacement().origin).y;
    // The bounds take the cell's origin as its top edge and the viewport's as its centre: the top
    // must not lie below the lower edge, nor the bottom above the upper one. With a viewport of
    // 600 and a cell of 200, y from -300 to 500 counts as in view.
    return y >= -_scrollH / 2 && y <= cell.Size().y + _scrollH / 2;
}

void LongText::SetOwnHeight(float height) {
    curHeight_ = height;
    engine::RectTransform::Ensure(*GetGameObject())
        ->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

engine::Routine LongText::Build() {
    DestroyCells();
    if (!textTemplate_) {
        engine::Log::Error("LongText \"" + Name() + "\": no text template; the text is not shown");
        co_return;
    }
    // The routine walks its own copy, so the list stays the same across the frames it waits.
    const Chunks chunks = _contentList;
    float total = 0;
    for (size_t i = 0; i < chunks.size(); ++i) {
        engine::GameObject* object = textTemplate_->Instantiate(GetGameObject());
        engine::Text* text = object->GetComponent<engine::Text>();
        if (!text) {
            engine::Log::Error("LongText \"" + Name() +
                               "\": the text template has no Text on its root; the "
                               "text is not shown");
            engine::World::Instance().Destroy(object);
            co_return;
        }
        text->SetText(chunks[i]);
        engine::RectTransform* rect = engine::RectTransform::Ensure(*object);
        // The template's fitter: the height follows the text.
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, text->PreferredHeight());
        RectLocalPosition::Set(*rect, {0, -_paddingTop});
        object->SetActive(InView(*rect));
        _textCells.emplace_back(text);
        total += rect->Size().y;
        // The wait falls only between chunks: 3 chunks take 2 waits, and the final height is set
        // in the same step as the last chunk.
        if (i + 1 < chunks.size()) {
            engine::NextFrame nextFrame;
            co_await nextFrame;
        }
    }
    // Sets the exact total, which may be lower than the height left by an earlier text; Update can
    // only raise it.
    SetOwnHeight(total);
}

void LongText::Update() {
    float sum = 0;
    for (const auto& cell : _textCells) {
        engine::Text* text = cell.Get();
        if (!text) continue;
        engine::GameObject* object = text->GetGameObject();
        const engine::RectTransform* rect = engine::RectTransform::Of(object);
        if (!rect) continue;
        const bool show = InView(*rect);
        if (object->ActiveSelf() != show) object->SetActive(show);
        // Hidden cells count too, so scrolling one out of view does not reduce the sum.
        sum += rect->Size().y;
    }
    // With 500 left from an earlier text and a sum of 300 so far, the height stays 500 until Build
    // ends.
    if (sum > curHeight_) SetOwnHeight(sum);
}

engine::RoutineHandle LongText::LoadForAndroid(std::string fromPath, std::string file,
                                               std::function<void(std::optional<Chunks>)> handler) {
    return StartRoutine(ReadLater(std::move(fromPath), std::move(file), std::move(handler)));
}

// The parameters are taken by value because the routine resumes after the caller has returned,
// when references to its arguments could dangle.
engine::Routine LongText::ReadLater(std::string fromPath, std::string file,
                                    std::function<void(std::optional<Chunks>)> handler) {
    // Packaged files arrive through the loader in a later frame.
    engine::NextFrame nextFrame;
    co_await nextFrame;
    const std::string path = fromPath + "/" + file;
    std::string error;
    std::optional<std::string> text = ReadWholeFile(path, error);
    if (!text) engine::Log::Error(" www read file " + path + " error : " + error);
    if (!handler) co_return;
    if (text) {
        handler(Split(*text, kLoadedChunks));
    } else {
        handler(std::nullopt);
    }
}

std::optional<LongText::Chunks> LongText::LoadForIOS(const std::string& fromPath, const std::string& file) {
    const std::string path = fromPath + "/" + file;
    std::string error;
    std::optional<std::string> text = ReadWholeFile(path, error);
    if (!text) {
        engine::Log::Error("Read language file error:" + path + error);
        return std::nullopt;
    }
    return Split(*text, kLoadedChunks);
}

}  // namespace game
