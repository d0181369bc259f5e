// Conversions between our math types and GLM's, for the math folder's .cpp files only.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace sb::detail {

inline glm::vec3 toGlm(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 fromGlm(const glm::vec3& v) { return {v.x, v.y, v.z}; }
// glm::quat's constructor takes w first whatever the storage order.
inline glm::quat toGlm(Quaternion q) { return glm::quat(q.w, q.x, q.y, q.z); }
inline Quaternion fromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

}  // namespace sb::detail
