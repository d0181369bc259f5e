// The player profile's pictures: drawn avatar portraits and rank badges, registered as sprites by name.
#pragma once

#include <string>
#include <vector>

namespace sb {
class Resources;
}

namespace art {

/// Draws (once per run) and registers every avatar and rank sprite; returns nothing, look them up by name.
void addProfilePictures(sb::Resources& resources);
/// The avatar sprites' names in order: "Avatar1" ... (six portraits, each its own colours and hair).
std::vector<std::string> avatarPictures();
/// The rank badges' names from the lowest: "Rank1" (bronze, one star) ... "Rank4" (ruby, four stars).
std::vector<std::string> rankPictures();

}  // namespace art
