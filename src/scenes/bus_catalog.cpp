// Loading and checking of the bus catalogue.
#include "scenes/bus_catalog.h"

#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "scenes/driving_json_fields.h"

namespace game {

using fields::Field;

namespace {

// Turns the catalogue's JSON into bus definitions, all or nothing: one bad field in one bus
// rejects the whole file. The loader reads the text, parses it and passes each array element to
// this reader, which checks every number against a range. Failures come back as text in the result
// instead of as exceptions, and the fallback loader logs that text and supplies a built-in bus.
BusDef readBus(const Field& f) {
  BusDef b;
  b.name = f["name"].text();
  b.body = f["body"].color();
  b.trim = f["trim"].color();
  b.glass = f["glass"].color();
  b.size = f["size"].vector3(1, 30);
  // Optional: without it the bus keeps the default of 0.
  if (f.has("bonnet")) b.bonnet = f["bonnet"].number(0, 3);
  b.mass = f["mass"].number(500, 60000);
  b.maxSpeed = f["maxSpeed"].number(10, 200);
  b.price = f["price"].whole(0, 100000000);
  b.cameraDistance = f["camera"]["distance"].number(2, 60);
  b.cameraHeight = f["camera"]["height"].number(0, 30);
  b.door = f["door"].vector3(-20, 20);
  b.handle = f["handle"].vector3(-20, 20);
  Field seats = f["seats"];
  // An empty list would otherwise slip through the loop below and give a bus without seats.
  if (seats.size() == 0) seats.fail("expects at least one seat");
  for (std::size_t i = 0; i < seats.size(); ++i) b.seats.push_back(seats.at(i).vector3(-20, 20));
  return b;
}

}  // namespace

// Mass, top speed, price and camera keep the defaults of BusDef. The door's x of 1.26 lies just
// outside half the width, 1.25.
BusDef defaultBus() {
  BusDef b;
  b.name = "School Bus";
  b.body = sb::Color::fromHex("#F2B705");
  b.trim = sb::Color::fromHex("#1E1E1E");
  b.glass = sb::Color::fromHex("#7FA7C9");
  b.size = {2.5f, 3.1f, 10.5f};
  b.bonnet = 0.6f;
  b.door = {1.26f, 1.2f, 3.9f};
  b.handle = {2.3f, 0, 3.9f};
  b.seats = {{-0.6f, 1.2f, 2}};
  return b;
}

BusCatalogResult loadBusCatalog(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return {std::nullopt, file.string() + ": cannot be read"};
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    return {std::nullopt, file.string() + ": not valid JSON: " + e.what()};
  }
  // Kept apart from parsing because these errors can also name the field at fault.
  try {
    Field buses = Field(json, "")["buses"];
    if (buses.size() < kMinBuses)
      buses.fail("expects at least " + std::to_string(kMinBuses) + " buses, found " + std::to_string(buses.size()));
    std::vector<BusDef> out;
    for (std::size_t i = 0; i < buses.size(); ++i) out.push_back(readBus(buses.at(i)));
    return {std::move(out), {}};
  } catch (const fields::FieldError& e) {
    return {std::nullopt, file.string() + ": " + e.field + ": " + e.what()};
  }
}

std::vector<BusDef> loadBusCatalogOrDefault(const std::filesystem::path& assets, sb::Log& log) {
  BusCatalogResult r = loadBusCatalog(assets / "buses.json");
  if (r.buses) return std::move(*r.buses);
  log.error("Bus catalogue: " + r.error + " (a plain bus is used)");
  return {defaultBus()};
}

// A 10.5 m bus that is 2.5 m wide gets a wheelbase of 6.09 m and a track of 2.1 m.
sb::BusDef turntableBus(const BusDef& bus) {
  sb::BusDef def;
  def.mass = bus.mass;
  def.width = bus.size.x;
  def.height = bus.size.y;
  def.length = bus.size.z;
  def.wheelbase = bus.size.z * 0.58f;
  def.track = bus.size.x * 0.84f;
  return def;
}

}  // namespace game
