// Finding the wash's scene objects by path.
#include "carwash/wash_find.h"

#include "platform/core/engine.h"

namespace wash {

sb::Object* find(sb::Engine& engine, std::string_view path) {
  const auto slash = path.find('/');
  if (slash == std::string_view::npos) {
    if (sb::Object* active = engine.find(path)) return active;
    // Tools wait switched off at the top of the scene; a person could not see them, but the flow must.
    sb::Object* found = nullptr;
    engine.forEachObject([&](sb::Object& o) {
      if (!found && !o.parent() && o.name() == path) found = &o;
    });
    return found;
  }
  sb::Object* root = engine.find(path.substr(0, slash));
  return root ? root->findChild(path.substr(slash + 1)) : nullptr;
}

sb::Object* car(sb::Engine& engine) {
  if (sb::Object* holder = engine.find("VehicleHolder"))
    if (sb::Object* c = holder->findChild("CAR"); c && !c->destroyPending()) return c;
  return engine.find("CAR");
}

}  // namespace wash
