// The user's folders named by Windows shell folder ids, on the freedesktop (XDG) layout:
//
//   id     folder                 here
//   0x05   documents              XDG_DOCUMENTS_DIR (user-dirs.dirs), else $HOME
//   0x10   desktop directory      XDG_DESKTOP_DIR, else $HOME/Desktop
//   0x1A   application data       $XDG_CONFIG_HOME, else $HOME/.config
//   0x20   Internet cache         $XDG_CACHE_HOME, else $HOME/.cache
//   0x0B   start menu             $XDG_DATA_HOME/applications, else $HOME/.local/share/applications
//
// Other ids, and a user without a home folder, give an empty path. The folder need not exist.
// Paths are UTF-8, without a trailing "/".
//
// Thread rules: reads the environment and one file; safe while nobody changes the environment.
#pragma once

#include <cstdint>
#include <string>

namespace zelqo::platform {

std::string UserFolderPath(int32_t folderId);

}  // namespace zelqo::platform
