// Where the program keeps what belongs to the user rather than to one of
// their files: $XDG_STATE_HOME/rovavororo, else ~/.local/state/rovavororo,
// made on first use (mode 0700) and checked to be the user's own directory.
#pragma once

#include <optional>
#include <string>

// The directory, or none when there is no such place to be had.
std::optional<std::string> stateDirectory();
