// Per-frame handlers reach exactly the components whose class has them, in creation order, as objects come and go.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/builder.h"
#include "platform/core/engine.h"

namespace sb {
namespace {

using Journal = std::vector<std::string>;

class Named : public Component {
 public:
  Named(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  std::function<void()> onUpdate;

 protected:
  void note(const char* what) { journal_.push_back(name_ + "." + what); }

 private:
  Journal& journal_;
  std::string name_;
};

/// Leaves every frame handler to the base: the engine never calls it.
class Quiet : public Named {
  using Named::Named;
};
/// A class of a quiet base that has a handler after all: it must not inherit its base's silence.
class LoudChild : public Quiet {
 public:
  using Quiet::Quiet;
  void update() override { note("update"); }
};
class UpdateOnly : public Named {
 public:
  using Named::Named;
  void update() override {
    note("update");
    if (onUpdate) onUpdate();
  }
};
class UpdateAndLate : public UpdateOnly {
 public:
  using UpdateOnly::UpdateOnly;
  void lateUpdate() override { note("late"); }
};
class LateOnly : public Named {
 public:
  using Named::Named;
  void lateUpdate() override { note("late"); }
};
class FixedOnly : public Named {
 public:
  using Named::Named;
  void fixedUpdate() override { note("fixed"); }
};

TEST(FrameDispatch, HandlersKeepCreationOrderWhileComponentsComeAndGo) {
  Journal journal;
  Engine engine;
  UpdateOnly* a = nullptr;
  Component* z = nullptr;
  Component* c = nullptr;
  Object* q1 = nullptr;
  Object* b = nullptr;
  engine.scenes().setBuildList({{"Level", [&](Engine& e) {
                                   z = &build::object(e, "Z").add<UpdateAndLate>(journal, "Z");
                                   a = &build::object(e, "A").add<UpdateOnly>(journal, "A");
                                   q1 = &build::object(e, "Q1").object();
                                   q1->addComponent<Quiet>(journal, "Q1");
                                   b = &build::object(e, "B").object();
                                   b->addComponent<LateOnly>(journal, "B");
                                   c = &build::object(e, "C").add<UpdateAndLate>(journal, "C");
                                   build::object(e, "D").add<FixedOnly>(journal, "D");
                                 }}});
  engine.scenes().switchNow(0);
  const double frame = TimeDef{}.fixedDeltaTime;  // one fixed step a frame
  struct Step {
    std::function<void()> during;  // run from A's update
    Journal expected;
  };
  const std::vector<Step> steps = {
      {nullptr, {"D.fixed", "Z.update", "A.update", "C.update", "Z.late", "B.late", "C.late"}},
      // Created mid-frame: they wait for the next frame; the quiet object's going compacts the lists.
      {[&] {
         engine.destroy(*q1);
         engine.createObject("Q2").addComponent<Quiet>(journal, "Q2");
         engine.createObject("E").addComponent<LoudChild>(journal, "E");
         engine.createObject("F").addComponent<UpdateAndLate>(journal, "F");
       },
       {"D.fixed", "Z.update", "A.update", "C.update", "Z.late", "B.late", "C.late"}},
      {[&] { engine.destroy(*b); },
       {"D.fixed", "Z.update", "A.update", "C.update", "E.update", "F.update", "Z.late", "B.late", "C.late",
        "F.late"}},
      {[&] { engine.createObject("G").addComponent<LateOnly>(journal, "G"); },
       {"D.fixed", "Z.update", "A.update", "C.update", "E.update", "F.update", "Z.late", "C.late", "F.late"}},
      {nullptr,
       {"D.fixed", "Z.update", "A.update", "C.update", "E.update", "F.update", "Z.late", "C.late", "F.late",
        "G.late"}},
      // Switched off or on mid-pass: one behind the pass misses it (or keeps its call), one ahead follows.
      {[&] { z->setEnabled(false); },
       {"D.fixed", "Z.update", "A.update", "C.update", "E.update", "F.update", "C.late", "F.late", "G.late"}},
      {[&] { z->setEnabled(true); },
       {"D.fixed", "A.update", "C.update", "E.update", "F.update", "Z.late", "C.late", "F.late", "G.late"}},
      {[&] { c->setEnabled(false); },
       {"D.fixed", "Z.update", "A.update", "E.update", "F.update", "Z.late", "F.late", "G.late"}},
      {[&] { c->setEnabled(true); },
       {"D.fixed", "Z.update", "A.update", "C.update", "E.update", "F.update", "Z.late", "C.late", "F.late",
        "G.late"}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    journal.clear();
    a->onUpdate = steps[i].during;
    engine.tick(frame);
    EXPECT_EQ(journal, steps[i].expected) << "frame " << i;
  }
}

}  // namespace
}  // namespace sb
