// Level progress: the record's life cycle, completions, unlock-all, reset and the list's scroll position.
#include "state/level_manger.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/formats/level_file.h"
#include "platform/store/prefs.h"
#include "platform/ui/scroll_rect.h"
#include "state/global_value.h"
#include "state/level_data_record.h"

namespace {
/// The scene each mode's levels are played in, by "SelectedMode".
constexpr const char* kModeScenes[] = {"Baked School Bus", "Night", "Hill Road", "Parking Scene", "CarWashMode"};
}  // namespace

void LevelManger::declareOperations(sb::OperationBuilder<LevelManger>& ops) {
  ops.add("Save", &LevelManger::Save)
      .add("Load", &LevelManger::Load)
      .add("LevelCompleteWithoutSceneChange", &LevelManger::LevelCompleteWithoutSceneChange)
      .add("LevelCompleted", &LevelManger::LevelCompleted)
      .add("Completed", &LevelManger::Completed)
      .add("UnlockAllLevel", &LevelManger::UnlockAllLevel)
      .add("Reset", &LevelManger::Reset)
      .add("MainMenu", &LevelManger::MainMenu)
      .add("ScrollPosition", &LevelManger::ScrollPosition);
}

// Each later step depends on lvlArg: it picks the configuration, which gives TotalLevels, and that
// count sizes both the buttons and the record. A mode without configuration still registers the
// store, but the store then has no levels and touches no file.
void LevelManger::awake() {
  sb::Prefs& prefs = engine().prefs();
  lvlArg = GlobalValue::SelectedMode(prefs);
  // A mode outside the table leaves the scene selected earlier in place.
  if (lvlArg >= 0 && lvlArg < static_cast<int>(std::size(kModeScenes)))
    GlobalValue::SetSelectedScene(prefs, kModeScenes[lvlArg]);
  // Scenes and configurations are separate lists, so a mode can have one without the other. With
  // three entries in levelsTypes, mode 3 still selects "Parking Scene" but counts as not
  // configured.
  configured_ = lvlArg >= 0 && lvlArg < static_cast<int>(levelsTypes.size());
  if (!configured_) {
    log().error(fmt::format("LevelManger: no level configuration for mode {}; the list stays empty", lvlArg));
    TotalLevels = 0;
  } else {
    // A negative count would turn into a huge size when the arrays are sized from it, so it is
    // raised to 0.
    TotalLevels = std::max(0, levelsTypes[static_cast<std::size_t>(lvlArg)].NoOfLevels);
  }
  prefs.setInt("ModeType", lvlArg);
  registerInstance();
  if (zigzag) createButtons();
  if (icons) createButtons();
  if (configured_) prepareRecord();
  // A scroll view on this object wins over a reference set beforehand; without one, that reference
  // stays.
  if (auto* own = getComponent<sb::ScrollRect>()) scrollRect = own;
}

void LevelManger::registerInstance() {
  // The list opened last holds the mode selected last, so it takes over from an earlier store: the earlier
  // one's record is already in its file.
  if (LevelManger* earlier = ins.get(); earlier && earlier != this) {
    log().info("LevelManger: the level list opened again; the new list takes over the progress store");
    engine().destroy(earlier->object());
  }
  ins = this;
  engine().dontDestroyOnLoad(object());
}

void LevelManger::createButtons() {
  if (!IconPrefab || !parentFirst) {
    log().error("LevelManger: no button template or parent; no level buttons built");
    return;
  }
  // Counts from 1 because the object's name is the level number, which Levels::number parses back.
  for (int a = 1; a <= TotalLevels; ++a) {
    sb::Object& button = engine().instantiate(IconPrefab);
    button.setParent(parentFirst.get(), true);
    button.transform().setLocalScale({1, 1, 1});
    button.setName(std::to_string(a));
  }
}

// Fills the working arrays from the file or with a new record. When Load yields nothing, or the
// record's own flag says so, this counts as a first start, which ends with every level open.
void LevelManger::prepareRecord() {
  Load();
  IsGameStartedFirstTime = loaded_ ? data.getIsGameStartedFirstTime() : true;
  if (IsGameStartedFirstTime) {
    Stars.assign(static_cast<std::size_t>(TotalLevels), 0);
    highScore = 0;
    IsGameStartedFirstTime = false;
    Levels.assign(static_cast<std::size_t>(TotalLevels), false);
    if (!Levels.empty()) Levels[0] = true;
    data = LevelData{};
    storeInData();
    // Unlock-all saves the finished record; saving the one-level record first would make it the backup,
    // and a later fallback to that backup would lock levels 2 and up for good.
    UnlockAllLevel();
    // Reads back what was just saved. If that fails, data keeps what UnlockAllLevel put there,
    // because Load replaces it only on success.
    Load();
  } else {
    Stars = data.getStars();
    highScore = data.getHighScore();
    Levels = data.getLevels();
    IsGameStartedFirstTime = data.getIsGameStartedFirstTime();
    fitArraysToLevelCount();
  }
  recomputeCurrentLevel();
}

void LevelManger::fitArraysToLevelCount() {
  // A mode whose level count grew: its new levels start locked and without stars, so that no button reads
  // past the record. Longer records are kept whole.
  const auto total = static_cast<std::size_t>(TotalLevels);
  if (Stars.size() >= total && Levels.size() >= total) return;
  log().warning(fmt::format("LevelManger: the {} record covers {} of {} levels; the others start locked",
                            levelSceneTypeName(levelsTypes[static_cast<std::size_t>(lvlArg)].levelSceneType),
                            std::min(Stars.size(), Levels.size()), total));
  // Each array grows on its own, so one that is long enough is not touched. With 9 levels and 6
  // stored, indices 6 to 8 are added, which are levels 7 to 9.
  if (Stars.size() < total) Stars.resize(total, 0);
  if (Levels.size() < total) Levels.resize(total, false);
}

// Gaps below the highest open level do not matter: with levels 1, 2 and 5 open the result is 5.
// With none open, currentLevel keeps its former value.
void LevelManger::recomputeCurrentLevel() {
  // The decrement sits in the condition, so the unsigned index stops at 0 instead of wrapping, and
  // an empty array skips the loop.
  for (std::size_t i = Levels.size(); i-- > 0;)
    if (Levels[i]) {
      currentLevel = static_cast<int>(i) + 1;
      return;
    }
}

// Copies the working fields over data, the object Save writes from. Changes to Stars or Levels
// reach the file only by way of this step.
void LevelManger::storeInData() {
  data.setStars(Stars);
  data.setHighScore(highScore);
  data.setLevels(Levels);
  data.setIsGameStartedFirstTime(IsGameStartedFirstTime);
}

// The file follows the configured type, not the mode's index, so two modes with the same type
// would share one file. An empty result makes Load and Save return without file access.
std::filesystem::path LevelManger::filePath() const {
  const auto& folder = engine().application().persistentDataPath();
  if (folder.empty() || !configured_) return {};
  const LevelSceneType type = levelsTypes[static_cast<std::size_t>(lvlArg)].levelSceneType;
  return folder / (std::string(levelSceneTypeName(type)) + ".dat");
}

void LevelManger::Load() {
  if (!configured_) return;
  log().info(std::string(levelSceneTypeName(levelsTypes[static_cast<std::size_t>(lvlArg)].levelSceneType)));
  // Cleared first, so that each early return below leaves it false and prepareRecord starts a new
  // record. Until a record has been read in full, data stays as it was.
  loaded_ = false;
  const auto path = filePath();
  if (path.empty()) return;
  const auto record = sb::loadLevelRecord(path, log());
  if (!record) return;
  auto read = levelDataFromRecord(*record);
  if (!read) {
    log().warning(fmt::format("progress: {} has no level arrays; starting from defaults", path.string()));
    return;
  }
  data = std::move(*read);
  loaded_ = true;
}

void LevelManger::Save() {
  if (!configured_) return;
  log().info(std::string(levelSceneTypeName(levelsTypes[static_cast<std::size_t>(lvlArg)].levelSceneType)));
  storeInData();
  const auto path = filePath();
  if (path.empty()) return;
  sb::SaveHealth& health = engine().prefs().saveHealth();
  // The lambda owns copies of the path and the record, so a later retry writes the state of this
  // moment even if this store has been replaced since. The log is held by reference and has to
  // outlive it.
  auto save = [path, record = levelRecordFromData(data), &log = log()] { return sb::saveLevelRecord(path, record, log); };
  if (save())
    health.succeeded(path.string());
  else
    health.failed(path.string(), save);  // written again at the next save point
}

// Indices count from 0 while the warnings name level numbers, hence their + 1. One index out of
// range does not block the other, and the record is saved either way.
void LevelManger::recordCompletion(int unlockIndex, int starIndex, int star) {
  if (unlockIndex >= 0 && unlockIndex < static_cast<int>(Levels.size()))
    Levels[static_cast<std::size_t>(unlockIndex)] = true;
  else
    log().warning(fmt::format("LevelManger: no level {} to unlock", unlockIndex + 1));
  if (starIndex >= 0 && starIndex < static_cast<int>(Stars.size()))
    Stars[static_cast<std::size_t>(starIndex)] = star;
  else
    log().warning(fmt::format("LevelManger: no level {} to give stars", starIndex + 1));
  // The record was rewritten, so the highest unlocked level is worked out again; otherwise completions
  // would go on changing a mode whose levels are all open.
  recomputeCurrentLevel();
  Save();
}

void LevelManger::LevelCompleteWithoutSceneChange(int star) {
  if (!configured_ || currentLevel >= TotalLevels) return;
  const int c = engine().prefs().getInt("Complete");
  // "Complete" is taken here as the level to open: with 4, index 3 (level 4) opens and index 2
  // (level 3) gets the stars.
  recordCompletion(c - 1, c - 2, star);
}

void LevelManger::LevelCompleted(int star) {
  if (configured_ && currentLevel < TotalLevels) {
    const int c = engine().prefs().getInt("Complete");
    // "Complete" is taken here as the level just finished: with 4, index 4 (level 5) opens and
    // index 3 (level 4) gets the stars.
    recordCompletion(c, c - 1, star);
  }
  engine().scenes().reloadActiveScene();
}

// Takes the highest unlocked level as the finished one and does not read "Complete": at
// currentLevel 3, level 4 opens and level 3 gets the stars. The scene reloads even when nothing is
// recorded.
void LevelManger::Completed(int star) {
  if (configured_ && currentLevel < TotalLevels) {
    log().info(std::to_string(currentLevel));
    recordCompletion(currentLevel, currentLevel - 1, star);
  }
  engine().scenes().reloadActiveScene();
}

void LevelManger::UnlockAllLevel() {
  const auto total = static_cast<std::size_t>(TotalLevels);
  Stars.assign(total, 3);
  highScore = 0;
  IsGameStartedFirstTime = false;
  Levels.assign(total, true);
  data = LevelData{};
  storeInData();
  // Set directly, since the last level is now open. With no levels this gives 0, where
  // recomputeCurrentLevel would keep the old number.
  currentLevel = TotalLevels;
  Save();
}

void LevelManger::Reset() {
  const auto total = static_cast<std::size_t>(TotalLevels);
  Stars.assign(total, 0);
  highScore = 0;
  IsGameStartedFirstTime = true;
  Levels.assign(total, false);
  if (!Levels.empty()) Levels[0] = true;
  data = LevelData{};
  storeInData();
  recomputeCurrentLevel();
  Save();
  engine().scenes().reloadActiveScene();
}

void LevelManger::MainMenu() { engine().scenes().loadScene("MainMenu"); }

void LevelManger::ScrollPosition(int level) {
  sb::ScrollRect* view = scrollRect.get();
  if (!view || TotalLevels <= 0) return;
  // The casts keep the fraction that integer division would drop: with 10 levels and no offset, 4
  // gives 0.4. The check above rules out a division by zero.
  view->setHorizontalNormalizedPosition(offset + static_cast<float>(level) / static_cast<float>(TotalLevels));
}
