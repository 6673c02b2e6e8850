#include "persistence/document/abc_load.h"

namespace Flarion
{

ABCLoad::ABCLoad(ABCPropertyLoaderFactory* loaderFactory) : loaderFactory_(loaderFactory)
{
}

ABCLoad::~ABCLoad() = default;

void ABCLoad::RecordError(ErrorLevel level, const CString& text)
{
    messages_.PushBack(Message{level, text});
    if (level == FatalError)
        fatal_ = true;
}

void ABCLoad::ClearMessages()
{
    messages_.Clear();
    fatal_ = false;
}

} // namespace Flarion
