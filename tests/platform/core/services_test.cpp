// Services: one per engine and type, found again by every later ask, gone with their engine.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"

namespace sb {
namespace {

// Checks that services belong to the engine that made them. service<T>() creates the instance on
// the first ask and returns the same one later, while findService<T>() only looks and gives null
// until then. The count marks which instance was reached.
struct Counter : Service {
  using Service::Service;
  int count = 0;
};
struct Other : Service {
  using Service::Service;
};

TEST(Services, EachEngineKeepsItsOwnAndALaterEngineStartsAfresh) {
  auto first = std::make_unique<Engine>();
  EXPECT_EQ(first->findService<Counter>(), nullptr);
  first->service<Counter>().count = 1;
  {
    Engine second;
    EXPECT_EQ(second.findService<Counter>(), nullptr) << "another engine's service";
    second.service<Counter>().count = 2;
    second.service<Other>();
    EXPECT_EQ(second.service<Counter>().count, 2);
    EXPECT_EQ(first->service<Counter>().count, 1);
    EXPECT_EQ(&second.service<Counter>(), second.findService<Counter>());
  }
  EXPECT_EQ(first->service<Counter>().count, 1);
  EXPECT_EQ(first->findService<Other>(), nullptr);
  // Destroys the first engine before the third exists, so an instance that outlived it would show
  // as a count of 1.
  first.reset();
  Engine third;
  EXPECT_EQ(third.findService<Counter>(), nullptr);
  EXPECT_EQ(third.service<Counter>().count, 0);
}

}  // namespace
}  // namespace sb
