// The per-mode level-progress record: stars and unlock flag per level.
#pragma once

#include <vector>

// Holds one mode's progress in memory as plain values. The vector setters take their argument by
// value and move it in, the vector getters return const references, and nothing here checks that
// the two arrays have the same length.
class LevelData {
 public:
  std::vector<int> Stars;
  int highScore = 0;
  std::vector<bool> Levels;
  bool IsGameStartedFirstTime = false;

  void setStars(std::vector<int> stars) { Stars = std::move(stars); }
  const std::vector<int>& getStars() const { return Stars; }
  void setHighScore(int score) { highScore = score; }
  int getHighScore() const { return highScore; }
  void setLevels(std::vector<bool> levels) { Levels = std::move(levels); }
  const std::vector<bool>& getLevels() const { return Levels; }
  void setIsGameStartedFirstTime(bool first) { IsGameStartedFirstTime = first; }
  bool getIsGameStartedFirstTime() const { return IsGameStartedFirstTime; }
};
