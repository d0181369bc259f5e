// Input edges and axes, and the application's link rules.
#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace sb {
namespace {

// Exercises a bare Input fed by hand, the table of key names, and an engine's Application with a
// recording link opener. Key changes and held axes wait until beginFrame, whose argument is the
// length of the frame in seconds; that call works out the edges and moves the axes. The link test
// hands each address to openUrl and compares both its result and what reached the opener.
TEST(Input, KeyEdgesLastOneFrameAndAxesFollowTheirKeys) {
  Input input;
  input.setKey(Key::RightArrow, true);
  input.beginFrame(0.1f);
  EXPECT_TRUE(input.getKeyDown(Key::RightArrow));
  EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 1);
  EXPECT_NEAR(input.getAxis("Horizontal"), 0.3f, 1e-6);  // 3 per second
  // At 3 per second this frame would add 1.5 to the 0.3 already reached, so the axis has to stop
  // at 1.
  input.beginFrame(0.5f);
  EXPECT_FALSE(input.getKeyDown(Key::RightArrow));
  EXPECT_TRUE(input.getKey(Key::RightArrow));
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 1);
  input.setKey(Key::RightArrow, false);
  // With the key up the axis falls back at the same rate: 1 - 0.1 * 3 = 0.7, not straight to 0.
  input.beginFrame(0.1f);
  EXPECT_TRUE(input.getKeyUp(Key::RightArrow));
  EXPECT_NEAR(input.getAxis("Horizontal"), 0.7f, 1e-6);
  input.holdAxis("Horizontal", -0.5f);
  EXPECT_NEAR(input.getAxis("Horizontal"), 0.7f, 1e-6) << "a held axis, like a key, waits for the next frame";
  input.beginFrame(0.1f);
  // A held value is taken over whole; at 3 per second the axis would only have reached 0.4 by now.
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -0.5f);
  EXPECT_FLOAT_EQ(input.getAxis("No such axis"), 0);
  EXPECT_EQ(input.touch(3).fingerId, 0) << "an absent touch reads as a default one";
}

TEST(Input, KeyNamesRoundTripAndTheBackKeyIsEscape) {
  for (Key k : {Key::A, Key::Space, Key::Escape, Key::UpArrow, Key::F12, Key::Alpha3})
    EXPECT_EQ(keyFromName(keyName(k)), k);
  EXPECT_EQ(keyFromName("back"), kBackKey);
  EXPECT_FALSE(keyFromName("Hyper"));
}

TEST(Application, OpensOnlyWebAndStoreLinksWithoutAShell) {
  Engine engine;
  auto& app = engine.application();
  std::vector<std::string> opened;
  // The opener only records, so the test starts no browser and can count what got through.
  app.setLinkOpener([&](const std::string& url) { opened.push_back(url); });
  const struct {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://example.org/policy", true},
      {"http://example.org", true},
      {"market://details?id=com.schoolbus.game", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(app.openUrl(c.url), c.opens) << c.url;
  // One call for each of the three accepted rows: a refused address must not reach the opener at
  // all.
  EXPECT_EQ(opened.size(), 3u);
  EXPECT_TRUE(engine.log().contains("Refused to open link"));
}

}  // namespace
}  // namespace sb
