// scratch
#include <cstdlib>
#include <cstdio>
#include "level_run.h"
#include "driving/passenger_control.h"
#include "driving/level_positions.h"
#include "driving/level_handler.h"
#include "platform/vehicle/vehicle_controller.h"

// Lets the autopilot play one level and prints a line of state for each simulated second, so that
// a run can be followed from its output. SC and LV in the environment choose the scene and the
// level number; unset, they give "Baked School Bus" and 1. Only the start is asserted, so a level
// that fails later still passes here.
TEST(Scratch, Trace) {
  const char* sc = std::getenv("SC");
  const char* lv = std::getenv("LV");
  world_test::LevelRun run;
  ASSERT_TRUE(run.start(sc ? sc : "Baked School Bus", lv ? std::atoi(lv) : 1));
  for (int s = 0; s < 400; ++s) {
    // Sixty frames are one second at 60 Hz, which caps the run at 400 seconds.
    run.play.runFrames(60);
    auto* gc = run.gc();
    if (!gc) break;
    auto* bus = gc->currentBus();
    auto* v = bus ? bus->getComponent<sb::VehicleController>() : nullptr;
    auto* pilot = run.engine.findObjectOfType<Autopilot>(true);
    auto* m = gc->levelPositions();
    auto* pc = m && m->passenger ? m->passenger->getComponent<PassengerControl>() : nullptr;
    sb::Vector3 p = bus ? bus->transform().position() : sb::Vector3{};
    sb::Vector3 pp = m && m->passenger ? m->passenger->transform().position() : sb::Vector3{};
    auto* route = LevelHandler::ins.get();
    std::printf("t=%d left=%.1f bus=(%.1f,%.1f,%.1f) v=%.1f gear=%d eng=%d in=%d ph=%d cmd t%.2f b%.2f s%.2f pass=(%.1f,%.1f,%.1f) st=%d got=%d pick=%d cp=%d done=%d fail=%d\n",
      s, gc->m_GameTime, p.x, p.y, p.z, v ? v->speed() : -1, v ? v->gear() : -9, v ? v->engineRunning() : -1,
      v ? v->driverInput() : -1, pilot ? (int)pilot->phase() : -1,
      pilot ? pilot->lastCommand().throttle : 0, pilot ? pilot->lastCommand().brake : 0, pilot ? pilot->lastCommand().steer : 0,
      pp.x, pp.y, pp.z, pc ? (int)pc->playerCarStatus : -1, pc ? pc->gettingOnCar : -1, pc ? pc->ispicked : -1,
      route ? route->currentCheckPoint : -1, gc->islevelcompleted, gc->m_IsLevelFailed);
    // Checked after the print, so the last line shows the state in which the level ended.
    if (gc->islevelcompleted || gc->m_IsLevelFailed) break;
  }
}
