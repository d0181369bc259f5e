// A label that names the driver a customization screen shows, and a caption that shows its object's name.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

class Charactercustomization;

/// On an object with a Text: the name of the screen's shown driver, kept current.
class DriverNameplate : public sb::Component {
  SB_COMPONENT(DriverNameplate)
 public:
  sb::Ref<Charactercustomization> screen;
  /// In the screen's driver order.
  std::vector<std::string> names;

  void update() override;
};

/// On an object with a Text under a generated button: the button's name, which it is given after it is made.
class NameCaption : public sb::Component {
  SB_COMPONENT(NameCaption)
 public:
  void update() override;
};
