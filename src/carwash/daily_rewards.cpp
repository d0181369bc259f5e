// The car wash's daily reward.
#include "carwash/daily_rewards.h"

#include <limits>
#include <string>

#include "carwash/_2d_game_data.h"
#include "carwash/local_date_time.h"
#include "carwash/menu_manager.h"
#include "carwash/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/math/mathf.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {
/// Layout units per second of the pop-up's slide.
constexpr float kSlideSpeed = 5000;
}  // namespace

void DailyRewards::declareOperations(sb::OperationBuilder<DailyRewards>& ops) {
  ops.add("Collect", &DailyRewards::Collect).add("ShowDailyReward", &DailyRewards::ShowDailyReward);
}

// Gives null both when no pop-up is set and when the path is missing, so callers only have to test
// the result.
sb::Object* DailyRewards::find(const std::string& path) const {
  return popUp ? popUp->findChild(path) : nullptr;
}

sb::Text* DailyRewards::starLabel() const {
  sb::Object* o = find("AnimationHolder/Body/CoinsHolder/AnimationHolder/Text");
  return o ? o->getComponent<sb::Text>() : nullptr;
}

// Compares calendar days, not elapsed hours: leaving at 23:50 and returning at 00:10 counts as the
// next day. A day found due is held only in LevelReward until Collect stores it.
bool DailyRewards::TestDailyRewards() {
  sb::Prefs& prefs = engine().prefs();
  if (sb::Text* label = starLabel()) label->text = std::to_string(_2DGameData::TotalStars);
  const LocalDateTime now = LocalDateTime::now();
  const std::int64_t today = now.dayNumber();
  if (prefs.hasKey("LevelReward")) {
    // Starting from the stored value drops what an earlier call added without a Collect, so asking
    // twice cannot advance the streak by two.
    LevelReward = prefs.getInt("LevelReward");
  } else {
    LevelReward = 0;
    prefs.setInt("LevelReward", 0);
  }
  // Stands for "no known date". It lies far below today's day number, so a first run or an
  // unreadable date falls into the gap case below and gives day 1.
  std::int64_t last = std::numeric_limits<std::int32_t>::min();
  if (!prefs.hasKey("VremeIzlaska")) {
    prefs.setString("VremeIzlaska", now.text());
  } else if (auto day = LocalDateTime::dayNumberOf(prefs.getString("VremeIzlaska"))) {
    last = *day;
  } else {
    log().warning("DailyRewards: \"VremeIzlaska\" holds no date; the streak starts again");
  }
  if (last + 1 == today) {
    LevelReward += 1;
    // After day 6 the streak starts over: a stored 6 becomes 7, then 1. A stored 9 becomes 10 and
    // is caught by the range check.
    if (LevelReward == 7) LevelReward = 1;
    if (LevelReward < 1 || LevelReward > 6) {
      log().warning("DailyRewards: streak day " + std::to_string(LevelReward) +
                    " is out of range; day 1 instead");
      LevelReward = 1;
    }
    return true;
  }
  if (last + 1 < today) {
    LevelReward = 1;
    return true;
  }
  // Here the stored date is today or later. A later one means the clock went back: the streak
  // drops to 0 and today's date is saved, so tomorrow's 0 + 1 gives day 1.
  if (last != today) {
    LevelReward = 0;
    prefs.setInt("LevelReward", 0);
    prefs.setString("VremeIzlaska", now.text());
  }
  return false;
}

void DailyRewards::ShowDailyReward() {
  if (!popUp) {
    log().warning("DailyRewards: no pop-up to show");
    return;
  }
  if (MenuManager* menus = MenuManager::onCanvas(engine()))
    menus->ShowPopUpMenu(*popUp);
  else
    popUp->setActive(true);
  // Starts the holder at its raised position; update then slides it down to 0 while IsOpen is set.
  if (sb::Object* holder = find("AnimationHolder"))
    sb::RectTransform::of(*holder).anchoredPosition = {0, startHeight};
  IsOpen = true;
  collected_ = taken_ = false;
  for (int d = 1; d <= 6; ++d) {
    sb::Object* day = find("AnimationHolder/Body/Days/Day" + std::to_string(d));
    if (!day) continue;
    // "EnableImage": the days of the streak so far are ticked.
    if (sb::Object* image = day->findChild("Image")) image->setActive(d <= LevelReward);
    if (sb::Object* number = day->findChild("NumberText"); number && number->getComponent<sb::Text>())
      number->getComponent<sb::Text>()->text =
          std::to_string(DailyRewardAmount[static_cast<std::size_t>(d - 1)]);
  }
  if (SoundManager::Instance) SoundManager::Instance->Play_TaskCompleted();
}

// The guard makes a second tap do nothing. Date and streak are flushed before the stars are paid.
void DailyRewards::Collect() {
  if (collected_) return;
  collected_ = true;
  if (SoundManager::Instance) SoundManager::Instance->Play_ButtonClick();
  sb::Prefs& prefs = engine().prefs();
  prefs.setString("VremeIzlaska", LocalDateTime::now().text());
  prefs.setInt("LevelReward", LevelReward);
  prefs.flush();
  takeReward();
}

void DailyRewards::takeReward() {
  if (taken_) return;
  taken_ = true;
  // LevelReward may be 0 here, as after a streak reset. The check keeps the array index within 0
  // to 5, and clearing IsOpen still lets the pop-up slide out.
  if (LevelReward < 1 || LevelReward > 6) {
    log().warning("DailyRewards: no reward for streak day " + std::to_string(LevelReward));
    IsOpen = false;
    return;
  }
  const int amount = DailyRewardAmount[static_cast<std::size_t>(LevelReward - 1)];
  // Takes the total before the addition below, so the label climbs from the old value while the
  // new one is already being saved.
  startCoroutine(countUp(_2DGameData::TotalStars, amount));
  if (SoundManager::Instance) SoundManager::Instance->Play_Sound("Coins");
  _2DGameData::TotalStars += amount;
  _2DGameData::SetStarsToPP(engine().prefs(), log());
}

sb::Co DailyRewards::countUp(int from, int amount) {
  for (int step = 1; step <= 10; ++step) {
    co_await sb::WaitForSeconds(countStepSeconds);
    // Multiplying before dividing keeps the integer steps: from 100 with amount 30 the label shows
    // 103, 106 and so on to 130.
    if (sb::Text* label = starLabel()) label->text = std::to_string(from + amount * step / 10);
  }
  co_await sb::WaitForSeconds(0.2f);
  IsOpen = false;
}

void DailyRewards::update() {
  sb::Object* holder = find("AnimationHolder");
  if (!holder || !popUp->activeInHierarchy()) return;
  auto& rt = sb::RectTransform::of(*holder);
  const float target = IsOpen ? 0.f : startHeight;
  rt.anchoredPosition.y =
      sb::moveTowards(rt.anchoredPosition.y, target, kSlideSpeed * time().unscaledDeltaTime());
  // wasOpen_ limits closing to once per showing, and only after the slide out has reached
  // startHeight; at 5000 units per second, 1970 units take about 0.4 seconds.
  if (wasOpen_ && !IsOpen && rt.anchoredPosition.y >= startHeight) {
    wasOpen_ = false;
    if (MenuManager* menus = MenuManager::onCanvas(engine()))
      menus->ClosePopUpMenu(*popUp);
    else
      popUp->setActive(false);
    return;
  }
  if (IsOpen) wasOpen_ = true;
}

void DailyRewards::SetActiveDay(int day) {
  sb::Object* o = find("AnimationHolder/Body/Days/Day" + std::to_string(day) + "/Image");
  if (auto* image = o ? o->getComponent<sb::Image>() : nullptr) image->color = {1, 1, 1, 1};
}

void DailyRewards::storeLeavingTime() {
  engine().prefs().setString("VremeIzlaska", LocalDateTime::now().text());
  engine().prefs().flush();
}

void DailyRewards::onApplicationPause(bool paused) {
  // Only leaving writes the date. Writing on resume would replace yesterday's date with today's,
  // and TestDailyRewards would then find nothing due.
  if (paused) storeLeavingTime();
}

void DailyRewards::onApplicationQuit() { storeLeavingTime(); }
