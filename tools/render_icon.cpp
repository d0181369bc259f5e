// Renders the desktop icon at build time: the garage's first bus, without its menus, drawn by the game.
#include <filesystem>
#include <iostream>

#include <unistd.h>

#include "app/game_setup.h"
#include "gl/screenshot.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: render_icon OUT.png\n";
    return 2;
  }
  const std::filesystem::path out = std::filesystem::absolute(argv[1]);
  // Saves go to a scratch folder so building never touches a player's data.
  const auto scratch = std::filesystem::temp_directory_path() / ("schoolbus-icon-" + std::to_string(::getpid()));
  sb::EngineDef def;
  def.dataFolder = scratch;
  def.screenWidth = def.screenHeight = 256;
  int status = 1;
  {
    sb::Engine engine(def);
    app::startGame(engine);
    engine.scenes().loadScene("Shop");
    for (int i = 0; i < 90; ++i) engine.tick(1.0 / 60);
    for (sb::Canvas* c : engine.findObjectsOfType<sb::Canvas>()) c->object().setActive(false);
    engine.tick(1.0 / 60);
    if (gl::renderScreenshot(engine, out.string(), 256, 256)) status = 0;
    engine.shutdown();
  }
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return status;
}
