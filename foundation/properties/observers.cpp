#include "foundation/properties/observers.h"

namespace PLib
{

// Out of line so that each interface has one vtable, in the foundation.
PropertyOwnerObserver::~PropertyOwnerObserver() = default;
POSelectionObserver::~POSelectionObserver() = default;

} // namespace PLib
