// The proximity sensor's report to its pedestrian.
#include "driving/sphere_sensor.h"

#include "driving/passenger.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"

void SphereSensor::start() { passenger = object().getComponentInParent<Passenger>(); }

void SphereSensor::onTriggerEnter(sb::Collider& other) {
  // The tag is compared first; with no Passenger found among the parents, a matching collider is
  // ignored.
  if (other.object().compareTag(tagToCompare) && passenger) passenger->SensorDetection();
}
