#pragma once
// Why the preference store is not saving just now, for the message the player sees.
namespace pw {

enum class SaveTrouble {
    None,
    DiskFull,       // commits fail for want of space; they are retried
    CannotWrite,    // commits fail for another reason (permissions, a failing disk); retried too
    ReadOnly,       // the file could only be read this run (a read-only folder)
    OpenElsewhere,  // another copy of the game holds the save; this one only reads it
};

}  // namespace pw
