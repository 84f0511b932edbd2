/*
 * Fills ladder, national and global lists with rows, as routines that spread the making of rows
 * over frames. Both builders compare the number of records with the rows present: a shrinking list
 * is trimmed and refreshed within one frame, otherwise rows are made with pauses between them. The
 * ladder builder tracks its rows in the owner's `kept` vector and ends by placing the marker
 * lines, while the ranking builder reads its rows from the container's children. Objects are held
 * through handles because they can be destroyed during a pause.
 */
#include "src/challenge/rank/RankList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/text/LocalizationTable.h"
#include "engine/text/NumberFormat.h"
#include "src/data/tables/ProjectConst.h"
#include "src/shell/scenes/ResourcesManager.h"

namespace game {

namespace {

// Index 0 counts as a multiple, so the first frame makes a single row. Ten rows come as 0, then 1
// to 4, then 5 to 8, then 9.
bool PauseAfter(size_t index) { return index % RankList::kRowsPerFrame == 0; }

}  // namespace

engine::Routine RankList::BuildLadder(Ladder list, std::vector<RankCellData> records) {
    if (!list.kept || !list.container || !list.row) {
        engine::Log::Error("Rank: a ladder list needs its content, its row template and its kept rows");
        co_return;
    }
    std::vector<engine::Handle<LadderCell>>& kept = *list.kept;
    const size_t n = records.size();
    const size_t c = kept.size();
    if (n < c) {
        // Runs from the end so that erasing an entry does not shift those still to be visited.
        // With 5 kept rows and 3 records, entries 4 and 3 are destroyed and erased, then 2, 1 and
        // 0 are refreshed.
        for (size_t i = c; i-- > 0;) {
            LadderCell* cell = kept[i].Get();
            if (i >= n) {
                if (cell) engine::World::Instance().Destroy(cell->GetGameObject());
                kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (cell) {
                cell->Refresh(records[i]);
                cell->GetGameObject()->SetSiblingIndex(static_cast<int>(i));
            }
        }
    } else {
        for (size_t i = 0; i < n; ++i) {
            // Looked up again on each pass, since the content may have been destroyed during the
            // pause; the build then ends without placing markers.
            engine::GameObject* container = list.container.Get();
            if (!container) co_return;
            if (i < c) {
                if (LadderCell* cell = kept[i].Get()) {
                    cell->Refresh(records[i]);
                    cell->GetGameObject()->SetSiblingIndex(static_cast<int>(i));
                }
                continue;
            }
            engine::GameObject* row = list.row->Instantiate(container);
            row->SetSiblingIndex(static_cast<int>(i));
            LadderCell* cell = row->GetComponent<LadderCell>();
            if (!cell) engine::Log::Error("Rank: the ladder row template has no LadderCell");
            // The record goes in before the row is activated, so that its first fill finds the
            // data.
            if (cell) cell->SetData(records[i]);
            row->SetActive(true);
            // Stored even when `cell` is null, which keeps entry i matched to record i. It is also
            // stored before the pause: a build of 10 stopped after row 4 leaves 5 entries, and the
            // next build refreshes those and makes rows 5 to 9.
            kept.emplace_back(cell);
            if (PauseAfter(i)) co_await engine::NextFrame{};
        }
    }
    PlaceMarkers(list, n);
}

void RankList::LadderRows::Bind(engine::GameObject& owner) {
    content = owner.FindChild("viewport/root");
    if (!content) engine::Log::Error("UI: " + owner.Name() + " lacks viewport/root; check its template");
    row = ResourcesManager::LoadTemplateSync(kLadderRow);
    up = MakeMarker(content.Get(), kPromotionLine);
    down = MakeMarker(content.Get(), kRelegationLine);
}

// Call after Bind. Without content or a row template the result is still returned, and BuildLadder
// logs and refuses it.
RankList::Ladder RankList::LadderRows::List(const LadderRule& rule) {
    Ladder list;
    list.container = content;
    list.row = row;
    list.kept = &kept;
    list.promotionMarker = up;
    list.relegationMarker = down;
    list.rule = rule;
    return list;
}

void RankList::PlaceMarkers(const Ladder& list, size_t records) {
    const int n = static_cast<int>(records);
    const int m = static_cast<int>(list.kept->size());
    if (engine::GameObject* marker = list.promotionMarker.Get()) {
        const bool shown = list.rule.rise > 0;
        // A hidden promotion marker is still a child and takes up an index, so it is parked at 0,
        // above the rows. The relegation index below relies on its being there.
        marker->SetSiblingIndex(shown ? list.rule.rise : 0);
        marker->SetActive(shown);
    }
    if (engine::GameObject* marker = list.relegationMarker.Get()) {
        const bool shown = list.rule.drop > 0 && list.rule.drop < n;
        // The + 1 accounts for the promotion marker higher up. With 10 rows, rise 3 and drop 2,
        // rows 0 to 2 are followed by that marker at 3, so row 8, the first relegated one, sits at
        // 9; index 10 - 2 + 1 = 9 puts the line just above it.
        if (shown) marker->SetSiblingIndex(m - list.rule.drop + 1);
        marker->SetActive(shown);
    }
}

engine::Routine RankList::BuildRanking(Ranking list, std::vector<RankCellData> records) {
    engine::GameObject* container = list.container.Get();
    if (!container) co_return;
    // Rows destroyed earlier in this frame are still children until its end; they no longer count.
    std::vector<engine::GameObject*> rows;
    for (size_t i = 0; i < container->ChildCount(); ++i) {
        if (!container->Child(i)->PendingDestroy()) rows.push_back(container->Child(i));
    }
    const size_t n = records.size();
    const size_t c = rows.size();
    // Trimming from the end leaves each remaining row at its old place, so the template it was
    // made from still fits. An equal or larger count, including one left by an interrupted build,
    // takes the full remake below.
    if (n < c) {
        for (size_t i = c; i-- > 0;) {
            engine::GameObject* child = rows[i];
            if (i >= n) {
                engine::World::Instance().Destroy(child);
            } else if (RankCell* cell = child->GetComponent<RankCell>()) {
                cell->Refresh(records[i]);
            }
        }
        co_return;
    }
    engine::World::Instance().DestroyChildren(container);
    for (size_t i = 0; i < n; ++i) {
        container = list.container.Get();
        if (!container) co_return;
        // Indexes 0, 1 and 2 pick their own template, and from 3 on the last one is reused.
        const std::shared_ptr<engine::Template>& templ = list.rows[std::min<size_t>(i, list.rows.size() - 1)];
        if (!templ) {
            engine::Log::Error("Rank: ranking row template " + std::to_string(std::min<size_t>(i, 3)) +
                               " is missing");
            // Rows made before the missing template was met stay in the list.
            co_return;
        }
        engine::GameObject* row = templ->Instantiate(container);
        if (RankCell* cell = row->GetComponent<RankCell>()) {
            cell->SetData(records[i]);
        } else {
            engine::Log::Error("Rank: a ranking row template has no RankCell");
        }
        row->SetActive(true);
        if (PauseAfter(i)) co_await engine::NextFrame{};
    }
}

engine::GameObject* RankList::MakeMarker(engine::GameObject* content, const char* path) {
    std::shared_ptr<engine::Template> line = ResourcesManager::LoadTemplateSync(path);
    if (!content || !line) {
        engine::Log::Error(std::string("Rank: no marker line at ") + path);
        return nullptr;
    }
    engine::GameObject* marker = line->Instantiate(content);
    marker->SetActive(false);
    return marker;
}

engine::GameObject* RankList::CountdownLine(engine::GameObject& page) {
    // The search starts at the parent, so a child of that name on the page itself is not
    // considered.
    for (engine::GameObject* up = page.Parent(); up; up = up->Parent()) {
        if (engine::GameObject* line = up->FindChild("resetTimeObj")) return line;
    }
    engine::Log::Error("Rank: " + page.Name() + " has no countdown line above it; check the panel's template");
    return nullptr;
}

std::string RankList::WinLine(int64_t coins) {
    return engine::LocalizationTable::Instance().Translate("WIN") +
           engine::NumberFormat::Format("  {0:N0}", coins, ProjectConst::GetCurrentCulture());
}

}  // namespace game
