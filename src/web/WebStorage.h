#pragma once
// The page's lasting storage: the data directory lives in the browser's IndexedDB (mounted by
// the page's start-up script) and is copied there after the game writes to it.
namespace pw {

class WebStorage {
public:
    // Asks the page to copy the data directory to IndexedDB soon; calls while a copy runs
    // make one more copy after it, so the last write always lands.
    static void RequestSync();
    // Another tab of the game holds the save (the page asked the browser's lock before the
    // game started): this tab shows the progress but must not store over it.
    static bool HeldElsewhere();
};

}  // namespace pw
