#include "platform/scene/vehicle_controller.hpp"

#include "platform/core/register.hpp"

namespace cy {

CY_COMPONENT(VehicleController) { r.field("canControl", &VehicleController::canControl); }

}  // namespace cy
