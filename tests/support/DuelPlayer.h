#pragma once

namespace testing_support {

// Plays an online duel that has begun as the player would: each of the player's shot clocks is answered by
// a touch held at full draw for `holdSeconds` of real time, then let go. True once the result window has
// entered; a failure names the set reached. Frames are stepped, bounded far above a whole match; once the
// match is over, the result's upload is waited for in real time (15 s at the most).
bool PlayDuelToResult(float holdSeconds = 0.4f);

}  // namespace testing_support
