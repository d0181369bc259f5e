// The outfit shop's panels and the templates of its generated controls, for the customization screen builder.
#pragma once

#include "platform/math/color.h"

class Charactercustomization;

namespace sb {
class Engine;
class Object;
}  // namespace sb

namespace game::customization {

/// Builds the shop panel (categories, items, colours, cart, confirmation, success and warning) under
/// `screen` and wires it into `cc`; returns the shop panel, hidden.
sb::Object& buildShopPanels(sb::Engine& engine, sb::Object& screen, Charactercustomization& cc);

}  // namespace game::customization
