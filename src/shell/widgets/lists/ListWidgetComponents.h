#pragma once

namespace game {

// Makes the list and page widgets (UIPageView, LoopList, MyScrollView, LongText) usable in object trees
// described as data. Templates are named by resource path; rectangles and scroll views by child path from
// the widget's object. Called at start-up and by test set-up; idempotent.
void RegisterListWidgetComponents();

}  // namespace game
