// A pedestrian's proximity sensor: tells its pedestrian when a collider with the chosen tag comes near.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class Passenger;

class SphereSensor : public sb::Component {
  SB_COMPONENT(SphereSensor)
 public:
  std::string tagToCompare = "Player";
  sb::Ref<Passenger> passenger;

  void start() override;
  void onTriggerEnter(sb::Collider& other) override;
};
