#pragma once
// The user's folders by the XDG rules, in place of the Windows shell folders.
//
// Threads: any; the results follow the environment at the time of the call.

#include <string>

// $HOME, else the home folder of the password database; "" when neither is known.
std::string GetHomeFolder();

// The folder for per-user settings: $XDG_CONFIG_HOME when it is an absolute path, else
// HOME/.config; "" without a home folder.
std::string GetUserConfigFolder();

// The user's documents folder: XDG_DOCUMENTS_DIR of user-dirs.dirs in the settings folder
// (else of the environment) when that folder exists, else HOME/Documents when it exists,
// else HOME.
std::string GetUserDocumentsFolder();
