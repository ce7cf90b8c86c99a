#pragma once
// A record's JSON mapping and its reflection from one list of members:
//
//   struct SettingInfo { bool music = true; float volume = 0.8f; };
//   BANKED_RECORD(SettingInfo, music, volume)
//
// The JSON rules are those of engine/data/JsonMapping.h; the reflection those of
// ui/reflect/Reflect.h.
#include "engine/data/JsonMapping.h"
#include "ui/reflect/Reflect.h"

#define BANKED_RECORD(Type, ...)   \
    BANKED_JSON(Type, __VA_ARGS__) \
    BANKED_REFLECT(Type, __VA_ARGS__)
