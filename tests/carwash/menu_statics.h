// The car wash's run-long statics put back as a fresh start of the app finds them (tests run many in a
// process).
#pragma once

#include "carwash/_2d_game_data.h"
#include "carwash/_2d_shop.h"
#include "carwash/_2d_tutorial.h"
#include "carwash/daily_rewards.h"
#include "carwash/escape_button_manager.h"
#include "carwash/items_slider.h"
#include "carwash/level_transition.h"
#include "carwash/local_date_time.h"
#include "carwash/menu_manager.h"
#include "carwash/rate.h"
#include "carwash/sound_manager.h"

namespace wash_test {

inline void resetMenuStatics() {
  _2DGameData::ResetForTests();
  _2DTutorial::ResetStatics();
  MenuManager::ResetStatics();
  EscapeButtonManager::ResetStatics();
  SoundManager::ResetStatics();
  Rate::ResetStatics();
  DailyRewards::LevelReward = 0;
  LevelTransition::bFirstStart = true;
  ItemsSlider::ActiveItemNo = 1;
  LocalDateTime::clock = {};
  SoundManager::Instance = {};
  _2DShop::Instance = {};
  EscapeButtonManager::Instance = {};
}

}  // namespace wash_test
