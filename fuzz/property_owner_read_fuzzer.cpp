// Reading owner records over every scalar property type.
#include "fuzz/owner_record_round_trip.h"
#include "tests/foundation/properties/property_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzOwnerRecord<PropertyTest::ScalarOwner>(data, size, [](const auto&) {});
}
