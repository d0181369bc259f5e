// The rubbing tools: the sponge (its foam test is the level flow's), the cleaning cloth that lays wax and the
// polisher that takes it off again, both in fading passes over the vehicle's five wax spots.
#pragma once

#include <array>
#include <string>

#include "carwash/drag_tool.h"
#include "platform/core/handle.h"

namespace sb {
class ParticleSystem;
}

class Sponge : public DragTool {
  SB_COMPONENT(Sponge)
 public:
  Sponge();
  void onEnable() override;

 protected:
  bool rotation(sb::Vector3 at, float& z) const override;
  const char* animatorFlag() const override { return "clean"; }
  const char* sound() const override { return "Sponge"; }
  void dragStarted() override { foam(true); }
  void dragEnded() override { foam(false); }

 private:
  void foam(bool on);
};

class Polisher;

/// Spot n (1 to 5) of a tool's wax counters, or null.
int* waxSpot(std::array<int, 5>& status, const std::string& name);

class CleaningCloth : public DragTool {
  SB_COMPONENT(CleaningCloth)
  SB_OPERATIONS(CleaningCloth)
 public:
  CleaningCloth();
  /// Passes per spot Wax1 to Wax5 (the Part's wax1Status to wax5Status).
  std::array<int, 5> waxStatus{};
  sb::Ref<Polisher> polisher;
  std::string LeftToBeCleaned;

  static void declareOperations(sb::OperationBuilder<CleaningCloth>& ops);
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void TestWax();
  sb::Co AddWax(std::string name);

 private:
  bool spotsTaken_ = false;

 protected:
  bool rotation(sb::Vector3 at, float& z) const override;
  const char* animatorFlag() const override { return "clean"; }
  const char* sound() const override { return "Sponge"; }
  void dragStarted() override;
  void dragEnded() override;
};

class Polisher : public DragTool {
  SB_COMPONENT(Polisher)
  SB_OPERATIONS(Polisher)
 public:
  Polisher();
  /// -1: nothing to polish on the spot; 0 to 3: polish passes (also written by the cloth).
  std::array<int, 5> waxStatus{-1, -1, -1, -1, -1};
  std::array<sb::Ref<sb::ParticleSystem>, 5> psSparkles;
  std::string LeftToBeCleaned;

  static void declareOperations(sb::OperationBuilder<Polisher>& ops);
  void onEnable() override;
  void onDisable() override;

  void TestWax();
  sb::Co CleanWax(std::string name);
  void StopSparcles();

 protected:
  const char* animatorFlag() const override { return "bPolish"; }
  const char* sound() const override { return "Compressor"; }
  void dragStarted() override;
  void dragEnded() override;

 private:
  void sparkle(int index, bool on);
  bool sparklesTaken_ = false;
};
