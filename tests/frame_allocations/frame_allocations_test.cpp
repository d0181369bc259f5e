// A running driving level allocates nothing from the heap frame after frame: the global allocator of this
// test executable counts (a count, not a time, so a regression fails on any machine).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "driving/ai_character_control.h"
#include "driving/ai_contoller.h"
#include "driving_world/level_run.h"
#include "platform/core/input.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_operations.h"

// A sanitizer brings its own allocator, which the count would fight with: there the test is skipped.
#if defined(__SANITIZE_ADDRESS__)
#define SB_COUNTING_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SB_COUNTING_ALLOCATOR 0
#endif
#endif
#ifndef SB_COUNTING_ALLOCATOR
#define SB_COUNTING_ALLOCATOR 1
#endif

namespace {
std::atomic<long> gCounted{0};
std::atomic<bool> gCounting{false};
}  // namespace

#if SB_COUNTING_ALLOCATOR
namespace {
void* allocate(std::size_t n) {
  if (gCounting.load(std::memory_order_relaxed)) gCounted.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

// The replacements pair malloc with free on purpose; the compiler cannot see that they belong together.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif

namespace {

/// Heap allocations made while `frames` frames run.
long allocationsOver(world_test::LevelRun& run, int frames) {
  gCounted = 0;
  gCounting = true;
  run.play.runFrames(frames);
  gCounting = false;
  return gCounted.load();
}

class SteadyFrame : public ::testing::TestWithParam<const char*> {};

TEST_P(SteadyFrame, AllocatesNothingWhileTheBusStandsAndWhileItDrives) {
  if (!SB_COUNTING_ALLOCATOR) GTEST_SKIP() << "the sanitizer's allocator is not counted";
  world_test::LevelRun run;
  ASSERT_TRUE(run.start(GetParam(), 1));
  // The player's own wheel: the level runs (traffic, passenger, physics, camera, visibility) with the bus
  // first standing, then driven by a held key, and nothing new is created.
  app::gameHooks().autopilot(run.engine, false);
  run.play.runSeconds(5);
  // The city fills with pedestrians over its first seconds; each new one is a new thing. Once they are all
  // there, they walk, touch kerbs and each other and find new paths without a new allocation.
  if (AIContoller* ai = AIContoller::manager.get()) {
    for (int s = 0; s < 90 && static_cast<int>(run.engine.findObjectsOfType<AICharacterControl>().size()) < ai->maxHumans; ++s)
      run.play.runSeconds(1);
    EXPECT_EQ(static_cast<int>(run.engine.findObjectsOfType<AICharacterControl>().size()), ai->maxHumans);
  }
  run.play.runSeconds(2);
  EXPECT_EQ(allocationsOver(run, 120), 0) << "standing";
  auto* bus = run.gc() && run.gc()->currentBus() ? run.gc()->currentBus()->getComponent<sb::VehicleController>() : nullptr;
  ASSERT_TRUE(bus);
  // Driving on brings people into view, and each new one is a new thing: for the drive none come, and the
  // ones there walk on.
  if (AIContoller* ai = AIContoller::manager.get()) ai->maxHumans = 0;
  sb::EngineStart(*bus);
  run.play.setKey(sb::Key::UpArrow, true);
  run.play.runSeconds(3);
  EXPECT_EQ(allocationsOver(run, 120), 0) << "driving";
  EXPECT_GT(std::abs(bus->speed()), 5.f) << "the held key drove the bus";
  run.play.setKey(sb::Key::UpArrow, false);
}

INSTANTIATE_TEST_SUITE_P(DrivingScenes, SteadyFrame, ::testing::Values("Baked School Bus", "Hill Road"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "Hill Road" ? "HillRoad" : "City";
                         });

}  // namespace
