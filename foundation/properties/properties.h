#pragma once

// The whole property model and its scalar types, for code that uses many of
// them (owners, tests, the property display).
#include "foundation/properties/byte_stream.h"
#include "foundation/properties/observers.h"
#include "foundation/properties/po_selection_manager.h"
#include "foundation/properties/property.h"
#include "foundation/properties/property_bit_flag.h"
#include "foundation/properties/property_bool.h"
#include "foundation/properties/property_cstring.h"
#include "foundation/properties/property_enum.h"
#include "foundation/properties/property_error.h"
#include "foundation/properties/property_file_name.h"
#include "foundation/properties/property_float.h"
#include "foundation/properties/property_group.h"
#include "foundation/properties/property_int.h"
#include "foundation/properties/property_owner.h"
#include "foundation/properties/property_relative_file_name.h"
#include "foundation/properties/property_t.h"
#include "foundation/properties/relative_file_name.h"
