// Finding the wash's scene objects by path, inactive ones included below an active root.
#pragma once

#include <string_view>

namespace sb {
class Engine;
class Object;
}  // namespace sb

namespace wash {
/// "Root/Child/..." where Root is an active object anywhere and the rest may be inactive; a single name
/// finds an active object, else a root object of that name, active or not.
sb::Object* find(sb::Engine& engine, std::string_view path);
/// The placed vehicle "CAR", or null.
sb::Object* car(sb::Engine& engine);
}  // namespace wash
