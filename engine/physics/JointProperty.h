#pragma once
// Defines a joint's property pair in its source file: the getter, and the setter that
// reports the change (SettingsChanged, or FrameChanged for what moves the joint frame).

#define ENGINE_JOINT_PROPERTY(Class, type, param, name, field, changed) \
    type Class::name() const {                                          \
        ThrowIfDead();                                                  \
        return field;                                                   \
    }                                                                   \
    void Class::set_##name(param value) {                               \
        ThrowIfDead();                                                  \
        field = value;                                                  \
        changed();                                                      \
    }
