// The window's save notice: shown once per run from the first failed save, for a while, then gone.
#include "app/window/save_notice.h"

#include <gtest/gtest.h>

#include "platform/store/save_health.h"

namespace {

using app::window::kSaveNoticeFadeSeconds;
using app::window::kSaveNoticeSeconds;

// Hands clock times to a SaveNotice directly, so that its appearance, fade and end are checked
// without waiting.
TEST(SaveNotice, AppearsAtTheFirstFailureStaysAWhileFadesAndNeverComesBackThisRun) {
  sb::SaveHealth health;
  app::window::SaveNotice notice;
  notice.update(health, 1.0);
  EXPECT_FALSE(notice.shown(1.0)) << "nothing failed yet";

  health.failed("prefs.json");
  notice.update(health, 2.0);
  ASSERT_TRUE(notice.shown(2.0));
  EXPECT_NE(notice.shown(2.0)->find("could not be saved"), std::string::npos);
  EXPECT_FLOAT_EQ(notice.opacity(2.0), 1.0f);
  // Halfway through the closing fade the opacity is half.
  EXPECT_FLOAT_EQ(notice.opacity(2.0 + kSaveNoticeSeconds - kSaveNoticeFadeSeconds / 2), 0.5f);
  EXPECT_FALSE(notice.shown(2.0 + kSaveNoticeSeconds));

  // A second failed file raises both counts to 2 yet brings no second notice.
  health.failed("dayMode.dat", [] { return false; });
  notice.update(health, 20.0);
  EXPECT_FALSE(notice.shown(20.0)) << "once per run";
  EXPECT_EQ(health.failures(), 2u);
  EXPECT_EQ(health.pending(), 2u);
}

}  // namespace
