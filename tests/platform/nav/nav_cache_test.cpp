// The walking-surface cache: a surface is built once per geometry and loaded after, and a cache file that
// is damaged or does not match is rebuilt and replaced, never trusted.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_builder.h"
#include "platform/nav/nav_cache.h"
#include "platform/store/atomic_file.h"
#include "support/temp_folder.h"

namespace sb {
namespace {

/// A 40 m square of ground with a wall across its middle.
NavGeometry town() {
  NavGeometry g;
  g.addQuad({-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}, 0);
  // The wall ends 10 m short of the ground's edge on both sides, so there is a way round for the
  // path tests to find.
  g.addBox({-10, 0, -0.5f}, {10, 2.5f, 0.5f}, NavAreas::kNotWalkable);
  return g;
}

/// One start of the game on `folder`: builds (or loads) the town's surface and reports what it did.
struct GameStart {
  // Builds straight from the constructor, so settings cannot be changed between creating the
  // engine and building.
  explicit GameStart(const std::filesystem::path& folder) : engine(def(folder)), nav(engine.service<NavBuilder>()) {
    ok = nav.build(town());
  }
  static EngineDef def(const std::filesystem::path& folder) {
    EngineDef d;
    // Successive starts given the same folder share their cache through it and through nothing
    // else.
    d.dataFolder = folder;
    return d;
  }
  std::vector<Vector3> pathAroundTheWall() const { return nav.surface().calculatePath({0, 0, -5}, {0, 0, 5}).corners; }

  // Declared before nav, since members are initialised in declaration order and nav refers to a
  // service obtained from this engine.
  Engine engine;
  NavBuilder& nav;
  bool ok = false;
};

// Returns the payload inside a cache file, or an empty string when decoding fails; the reason is
// dropped.
std::string decodeOk(const std::string& file, std::uint64_t key) {
  std::string why;
  return decodeNavCache(file, key, why).value_or(std::string());
}

// A failed EXPECT does not end the function, so an empty list yields an empty path instead of
// calling front() on it.
std::filesystem::path onlyCacheFile(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(folder / "navcache")) files.push_back(e.path());
  EXPECT_EQ(files.size(), 1u);
  return files.empty() ? std::filesystem::path{} : files.front();
}

TEST(NavCache, ASurfaceIsBuiltOnceAndLoadedByLaterRunsWithTheSameAnswers) {
  test::TempFolder folder;
  std::vector<Vector3> built;
  {
    // Scoped so that this engine is gone before the second one starts, which leaves the file on
    // disk as the only source of the surface.
    GameStart first(folder.path());
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(first.nav.cacheLoads(), 0);
    built = first.pathAroundTheWall();
  }
  GameStart second(folder.path());
  ASSERT_TRUE(second.ok);
  EXPECT_EQ(second.nav.cacheLoads(), 1);
  EXPECT_EQ(second.pathAroundTheWall(), built);
  EXPECT_GT(built.size(), 2u) << "the path goes round the wall";
  // Other settings are other geometry as far as the cache goes: built afresh, kept beside the first.
  Engine third(GameStart::def(folder.path()));
  // A plain Engine rather than a GameStart, because the radius has to change before build runs.
  auto& nav = third.service<NavBuilder>();
  nav.settings.agentRadius = 1;
  ASSERT_TRUE(nav.build(town()));
  EXPECT_EQ(nav.cacheLoads(), 0);
}

TEST(NavCache, ADamagedOrMismatchedCacheFileIsRebuiltAndReplaced) {
  // One way to spoil a good file: make returns the bytes to write, and reason is text the log must
  // then contain.
  struct Damage {
    const char* what;
    std::function<std::string(const std::string& good, std::uint64_t key)> make;
    const char* reason;
  };
  // Each entry aims at a different check. The flipped byte leaves the length unchanged, so only
  // the checksum can notice it. The last two go through encodeNavCache, so their framing is sound
  // and just the key or the payload is wrong.
  const Damage damages[] = {
      {"empty", [](const std::string&, std::uint64_t) { return std::string(); }, "shorter than its header"},
      {"cut short", [](const std::string& g, std::uint64_t) { return g.substr(0, g.size() / 2); }, "where the header says"},
      {"a byte flipped", [](std::string g, std::uint64_t) { g[g.size() - 7] ^= 0x5a; return g; }, "checksum"},
      {"another format", [](std::string g, std::uint64_t) { g[0] = 'X'; return g; }, "not a walking-surface cache"},
      {"another key", [](const std::string& g, std::uint64_t key) { return encodeNavCache(key + 1, decodeOk(g, key)); },
       "other geometry or settings"},
      {"well formed but no surface",
       [](const std::string&, std::uint64_t key) { return encodeNavCache(key, std::string(400, '\x2a')); },
       "Detour refused"},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    // A fresh folder for each case, so that onlyCacheFile finds one file and no case sees
    // another's repair.
    test::TempFolder folder;
    std::vector<Vector3> expected;
    {
      GameStart first(folder.path());
      expected = first.pathAroundTheWall();
    }
    const std::filesystem::path file = onlyCacheFile(folder.path());
    const std::string good = *readWholeFile(file);
    // The file name carries the key: the first eight characters of the stem are skipped and the
    // rest is read as hexadecimal.
    const std::uint64_t key = std::stoull(file.stem().string().substr(8), nullptr, 16);
    {
      // The stream closes at the end of this block, so the bytes are on disk before the next
      // engine reads them.
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << d.make(good, key);
    }
    {
      GameStart damaged(folder.path());
      ASSERT_TRUE(damaged.ok);
      EXPECT_EQ(damaged.nav.cacheLoads(), 0);
      EXPECT_EQ(damaged.pathAroundTheWall(), expected);
      EXPECT_TRUE(damaged.engine.log().contains("is not usable"));
      EXPECT_TRUE(damaged.engine.log().contains(d.reason));
    }
    // Compared byte for byte, so building the same geometry twice has to give identical output.
    EXPECT_EQ(*readWholeFile(file), good) << "the rebuilt surface replaces the bad file";
    // One more start shows that the replacement can be loaded, not just that it was written.
    GameStart after(folder.path());
    EXPECT_EQ(after.nav.cacheLoads(), 1);
  }
}

}  // namespace
}  // namespace sb
