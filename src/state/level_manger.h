// The level progress store: per-mode stars and unlocks in a file of their own, and the level list.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "state/level_data.h"
#include "state/levels_type.h"

namespace sb {
class ScrollRect;
}

class LevelManger : public sb::Component {
  SB_COMPONENT(LevelManger)
  SB_OPERATIONS(LevelManger)
 public:
  /// Indexed by "SelectedMode".
  std::vector<LevelsType> levelsTypes;

  static inline sb::Ref<LevelManger> ins;
  int lvlArg = 0;
  int TotalLevels = 0;
  LevelData data;
  std::vector<int> Stars;
  std::vector<bool> Levels;
  int highScore = 0;
  bool IsGameStartedFirstTime = false;
  /// Highest unlocked level number, counted from 1.
  int currentLevel = 0;
  bool zigzag = false;
  bool icons = false;
  sb::Prefab IconPrefab;
  sb::Ref<sb::Object> parentFirst;
  /// Sprite names, one per level, for the picture style.
  std::vector<std::string> icon;
  /// This object's own scroll view; a scene that keeps the store on an object of its own sets it.
  sb::Ref<sb::ScrollRect> scrollRect;
  /// Added to the scroll view's normalized horizontal position (0..1 spans the list).
  float offset = 0;

  static void declareOperations(sb::OperationBuilder<LevelManger>& ops);

  void awake() override;

  void Save();
  void Load();
  void LevelCompleteWithoutSceneChange(int star);
  void LevelCompleted(int star);
  void Completed(int star);
  void UnlockAllLevel();
  void Reset();
  void MainMenu();
  void ScrollPosition(int level);

  /// The progress file of the mode in use; empty when the engine keeps no data folder.
  std::filesystem::path filePath() const;

 private:
  void registerInstance();
  void createButtons();
  void prepareRecord();
  void fitArraysToLevelCount();
  void recomputeCurrentLevel();
  void storeInData();
  /// Unlocks `unlockIndex` and gives `starIndex` its stars, each only when it names a level.
  void recordCompletion(int unlockIndex, int starIndex, int star);

  bool configured_ = false;
  bool loaded_ = false;
};
