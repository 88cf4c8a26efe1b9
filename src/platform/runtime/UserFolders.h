#pragma once
// The per-user folders a desktop game writes to, by the XDG base-directory and user-dirs rules.
#include <filesystem>

namespace bc {

// $XDG_STATE_HOME/brinecast, else ~/.local/state/brinecast: logs and crash reports.
std::filesystem::path userStateFolder();
// The user's pictures folder: $XDG_PICTURES_DIR, else XDG_PICTURES_DIR in
// $XDG_CONFIG_HOME/user-dirs.dirs (as xdg-user-dirs writes it), else ~/Pictures.
std::filesystem::path userPicturesFolder();

}  // namespace bc
