// The words the player reads when a save cannot be written or the save file was damaged at start,
// kept together so that they can move into the table of the game's texts in one piece.
// Depends only on the C++ library.
#pragma once

#include <string>

namespace SaveTexts {

// "Could not save: the disk is full"; `problem` is the store's reason in plain words.
inline std::string couldNotSave(const std::string& problem) {
    return "Could not save: " + (problem.empty() ? std::string("the disk is full or not writable") : problem);
}

// Under the failure on the save screen's alert.
inline const char* const kSlotKept = "The slot keeps what it held.";
// Under the failure in the message over a screen, after an automatic save.
inline const char* const kPlayingOn = "Your game goes on and is saved with the next save that gets through.";

// The title's notice when the save file cannot be written at all.
inline std::string cannotSaveAtStart(const std::string& problem) {
    return "This game cannot save: " + problem + ".\nYou can play on without saving; nothing you do will be kept.";
}
// The title's notice when the save file was damaged and its last good copy was put back.
inline std::string restoredAtStart(const std::string& copyTakenAt, const std::string& damagedKeptAt) {
    return "Your save file was damaged. Your saves as they were on " + copyTakenAt +
           " have been put back.\nThe damaged file is kept as " + damagedKeptAt;
}
// The title's notice when the save file was damaged and there was no good copy.
inline std::string setAsideAtStart(const std::string& damagedKeptAt) {
    return "Your save file was damaged and no good copy of it was found. Your saves were set aside as " +
           damagedKeptAt + "\nA new save file has been started.";
}

}  // namespace SaveTexts
