// Everything of the 2D physics in one include: world, bodies, colliders, joints and the pointer raycaster.
#pragma once

#include "platform/physics/2d/collider2d.h"
#include "platform/physics/2d/joint2d.h"
#include "platform/physics/2d/physics2d_raycaster.h"
#include "platform/physics/2d/physics2d_world.h"
#include "platform/physics/2d/rigidbody2d.h"
