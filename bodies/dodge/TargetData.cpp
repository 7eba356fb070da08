/*
 * Registers both watch records with reflection, so that their fields can be reached by name.
 */
#include "bodies/dodge/TargetData.h"

#include "engine/reflection/Registration.h"

// The second record lists the inherited fields again and declares no base here. A field added to
// TargetData therefore has to be entered in both lists to show up under both names.
ENGINE_REGISTRATION {
    using skarvel::TargetData;
    using skarvel::TargetDataStruct;
    engine::Registration::Struct<TargetData>("skarvel.TargetData")
        .Field("rigidbody", &TargetData::rigidbody)
        .Field("velocity", &TargetData::velocity)
        .Field("maxSpeed", &TargetData::maxSpeed)
        .Field("ignored", &TargetData::ignored)
        .Field("inSight", &TargetData::inSight)
        .Field("seen", &TargetData::seen);
    engine::Registration::Struct<TargetDataStruct>("skarvel.TargetDataStruct")
        .Field("transform", &TargetDataStruct::transform)
        .Field("rigidbody", &TargetDataStruct::rigidbody)
        .Field("velocity", &TargetDataStruct::velocity)
        .Field("maxSpeed", &TargetDataStruct::maxSpeed)
        .Field("ignored", &TargetDataStruct::ignored)
        .Field("inSight", &TargetDataStruct::inSight)
        .Field("seen", &TargetDataStruct::seen);
}
