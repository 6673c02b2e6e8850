#include "persistence/document/abc_save.h"

namespace Flarion
{

ABCSave::ABCSave(ABCPropertyWriterFactory* writerFactory) : writerFactory_(writerFactory)
{
}

ABCSave::~ABCSave() = default;

} // namespace Flarion
