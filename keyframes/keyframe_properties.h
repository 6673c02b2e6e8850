#pragma once

// The key-framed property types and the vector, colour and quaternion
// property types, for code that uses many of them (effects, loaders, tests).
#include "keyframes/property_colour4.h"
#include "keyframes/property_colour_key_frame.h"
#include "keyframes/property_float_key_frame.h"
#include "keyframes/property_key_frame.h"
#include "keyframes/property_key_frame_base.h"
#include "keyframes/property_quaternion.h"
#include "keyframes/property_quaternion_key_frame.h"
#include "keyframes/property_uv2_key_frame.h"
#include "keyframes/property_vector2.h"
#include "keyframes/property_vector2_key_frame.h"
#include "keyframes/property_vector3.h"
#include "keyframes/property_vector3_key_frame.h"
#include "keyframes/property_vector4_key_frame.h"
