/*
 * Registers the steering goal with reflection as an interface, not a class.
 */
#include "bodies/steering/ISteeringGoal.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION { engine::Registration::Interface<skarvel::ISteeringGoal>("skarvel.ISteeringGoal"); }
