// Kept world values of transforms: after any kind of write anywhere up a chain, every read equals the chain
// worked out afresh, bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/random.h"

namespace sb {
namespace {

// Compares the world position, rotation and scale each transform reports with values recomputed
// from its parents, after every one of many random writes. afresh() builds the expected World,
// same() compares single floats, and expectAfresh() applies both to all objects. Reads and writes
// alternate, so each write meets values kept from the reads before it.
struct World {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

/// The chain product with nothing kept, in the order the transform works it out.
World afresh(const Transform& t) {
  const Transform* p = t.parent();
  if (!p) return {t.localPosition(), t.localRotation(), t.localScale()};
  const World up = afresh(*p);
  // The parent's world scale applies first, then its rotation, then its position. With an
  // unrotated parent at x = 1 and scale 2, a child at local x = 3 lands at 1 + 2 * 3 = 7. Keep
  // this order: regrouping the float operations can change the last bits.
  return {up.position + up.rotation * sb::scale(up.scale, t.localPosition()), up.rotation * t.localRotation(),
          sb::scale(up.scale, t.localScale())};
}

// Two NaNs count as equal whatever their bits, but 0 and -0 do not, which is stricter than ==.
bool same(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// A failed ASSERT leaves only this helper, not the test that called it, so later writes still run;
// the write's name in the message tells them apart.
void expectAfresh(const std::vector<Object*>& all, const char* write) {
  for (Object* o : all) {
    const Transform& t = o->transform();
    const World want = afresh(t);
    const Vector3 p = t.position(), s = t.lossyScale();
    const Quaternion q = t.rotation();
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(same(p[i], want.position[i])) << write << ": position of " << o->name();
      ASSERT_TRUE(same(s[i], want.scale[i])) << write << ": scale of " << o->name();
    }
    for (float Quaternion::*c : {&Quaternion::x, &Quaternion::y, &Quaternion::z, &Quaternion::w})
      ASSERT_TRUE(same(q.*c, want.rotation.*c)) << write << ": rotation of " << o->name();
  }
}

TEST(TransformCache, EveryKindOfWriteUpTheChainShowsInTheNextRead) {
  Engine engine;
  // A fixed seed, so the tree and the writes repeat from run to run.
  Random random(3);
  const auto r = [&](float lo, float hi) { return random.range(lo, hi); };
  std::vector<Object*> all{&engine.createObject("Root")};
  for (int i = 1; i < 12; ++i)
    all.push_back(&engine.createObject("Link", all[static_cast<std::size_t>(random.range(0, i))]));
  const std::vector<std::pair<const char*, std::function<void(Transform&)>>> writes = {
      {"local position", [&](Transform& t) { t.setLocalPosition({r(-5, 5), r(-5, 5), r(-5, 5)}); }},
      {"local rotation", [&](Transform& t) { t.setLocalRotation(Quaternion::euler(r(-180, 180), r(-90, 90), 0)); }},
      {"local scale", [&](Transform& t) { t.setLocalScale({r(0.5f, 2), r(0.5f, 2), r(0.5f, 2)}); }},
      {"local angles", [&](Transform& t) { t.setLocalEulerAngles({0, r(-180, 180), r(-30, 30)}); }},
      {"world position", [&](Transform& t) { t.setPosition({r(-9, 9), r(-9, 9), r(-9, 9)}); }},
      {"world rotation", [&](Transform& t) { t.setRotation(Quaternion::euler(0, r(-180, 180), 0)); }},
      {"turn in self", [&](Transform& t) { t.rotate({r(-20, 20), r(-20, 20), 0}, Space::Self); }},
      {"turn in world", [&](Transform& t) { t.rotate({0, r(-20, 20), 0}, Space::World); }},
      {"move", [&](Transform& t) { t.translate({r(-1, 1), 0, r(-1, 1)}); }},
      {"look", [&](Transform& t) { t.lookAt({r(-9, 9), r(-9, 9), r(10, 20)}); }},
      {"new parent", [&](Transform& t) {
         Object& o = t.object();
         // The upper bound of range() is excluded for integers, so the size itself is a valid
         // bound for an index.
         Object* to = all[static_cast<std::size_t>(random.range(0, static_cast<int>(all.size())))];
         // Skips the object itself and its descendants, since either would close the parent chain
         // into a loop and afresh() would never reach a root. The random flag exercises both forms
         // of setParent().
         if (to != &o && !to->isChildOf(o)) o.setParent(to, random.range(0, 2) == 1);
       }},
      {"no parent", [&](Transform& t) { t.object().setParent(nullptr); }},
  };
  // Checks the untouched tree and reads every value once before the first write.
  expectAfresh(all, "start");
  for (int round = 0; round < 40; ++round)
    for (const auto& [name, write] : writes) {
      // 40 rounds of 12 kinds make 480 calls, each on a randomly chosen object and each followed
      // by a check of the whole tree.
      write(all[static_cast<std::size_t>(random.range(0, static_cast<int>(all.size())))]->transform());
      expectAfresh(all, name);
    }
}

}  // namespace
}  // namespace sb
