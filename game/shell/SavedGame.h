#pragma once
// SavedGame: the operations that act on the whole saved state at once.
//
//   ApplyFirstRunDefaults  when "FirstPlay" reads 0: "Sound" = 1, then "FirstPlay" = 1.
//   ResetForNewGame        keeps the finished-episode flags, "Language", "FirstPlay" and the
//                          float "LightIntensity" exactly; erases everything else (progress,
//                          remarks, hints, "SavedScene", the rating flags and every framework
//                          key); then "Sound" = 1 and "ContinuedButtons" = 1.
//   EraseEverything        the development shortcut: the whole store goes.
//
// Every other component reads and writes its own keys (SavedKeys) at the moment things happen.

namespace cellbreak::shell {

class SavedGame {
public:
    // First-run defaults; returns whether they were written (the first run).
    static bool ApplyFirstRunDefaults();
    // The reset of a new game, in the documented order.
    static void ResetForNewGame();
    // Deletes every key of the store (development builds' erase shortcut).
    static void EraseEverything();
};

}  // namespace cellbreak::shell
