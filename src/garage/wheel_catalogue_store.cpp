// Reads the wheel catalogue once per run and hands out the same copy.
#include "garage/wheel_catalogue_store.h"

#include "garage/wheel_catalogue.h"
#include "platform/core/engine.h"

std::shared_ptr<const WheelCatalogue> WheelCatalogueStore::get() {
  if (!loaded_) {
    loaded_ = true;
    if (file.empty())
      engine().log().error("No wheel catalogue file was named; no wheel sets");
    else
      catalogue_ = WheelCatalogue::FromFile(file, engine().log());
  }
  return catalogue_;
}

void WheelCatalogueStore::set(std::shared_ptr<const WheelCatalogue> catalogue) {
  catalogue_ = std::move(catalogue);
  loaded_ = true;
}
