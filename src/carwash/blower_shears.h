// The leaf blower that blows the leaves piles off the roof, the shears that cut the branches, and the cut branch.
#pragma once

#include <array>
#include <string>

#include "carwash/drag_tool.h"
#include "platform/core/handle.h"

namespace sb {
class ParticleSystem;
}

class LeafBlower : public DragTool {
  SB_COMPONENT(LeafBlower)
  SB_OPERATIONS(LeafBlower)
 public:
  LeafBlower();
  std::array<sb::Ref<sb::ParticleSystem>, 5> psLeaves;
  /// true while pile n + 1 lies on the vehicle
  std::array<bool, 5> bLeaves{true, true, true, true, true};
  sb::Ref<sb::Object> Air, target;
  /// metres: how near the blow point a pile must be to go
  float blowReach = 1.3f;

  static void declareOperations(sb::OperationBuilder<LeafBlower>& ops);
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDrag(const sb::PointerEventData& e) override;

  void TestClean();

 protected:
  const char* sound() const override { return "Air"; }
  void dragStarted() override;
  void dragEnded() override;

 private:
  bool pilesTaken_ = false;
};

/// On each branch of the vehicle; a cut branch falls.
class Branch : public sb::Component {
  SB_COMPONENT(Branch)
 public:
  bool bCut = false;
  /// Cleared once the shears start on it: no second cut.
  bool cuttable = true;
  /// art units (the vehicle's local units) per physics step
  float speedx = 0, speedy = 0;
  /// art units per physics step, per physics step
  float gravity = -0.2f;
  /// art units: below this the branch is gone
  float dropOutY = -500;

  void start() override;
  void fixedUpdate() override;
};

class Shears : public DragTool {
  SB_COMPONENT(Shears)
 public:
  Shears();
  bool bEnableCut = true;
  std::string BranchesToCut = "branch1,branch2,branch3,branch4,branch5,";
  /// metres: the shears' point sits this far left of and below the finger
  sb::Vector3 offPos{1.0f, 0.6f, 0};
  /// metres: where the shears stand while they cut, from the branch
  sb::Vector3 offPos2{-0.5f, 0.5f, 0};
  /// metres: the blades' reach
  float bladeRadius = 0.6f;
  /// per second: how quickly the shears catch up with the finger
  float followRate = 5;

  void onEnable() override;
  void onDisable() override;
  void onBeginDrag(const sb::PointerEventData& e) override;
  void onDrag(const sb::PointerEventData& e) override;
  void onEndDrag(const sb::PointerEventData& e) override;
  void update() override;
  void fixedUpdate() override;

  sb::Co CutBranch(sb::Ref<Branch> branch);

 private:
  bool branchesTaken_ = false;
  sb::Ref<Branch> cutting_;
};
