#include "railixfx/kuid_support.h"

#include "persistence/document/abc_property_loader_factory.h"
#include "persistence/document/abc_property_writer_factory.h"
#include "railixfx/abc_kuid_property_loader.h"
#include "railixfx/abc_kuid_property_writer.h"

void KUIDSupport::Register(Flarion::ABCPropertyLoaderFactory* loaders,
                           Flarion::ABCPropertyWriterFactory* writers)
{
    if (loaders)
    {
        if (!loader_)
            loader_ = new ABCKUIDPropertyLoader();
        loaders->AddLoader(loader_);
    }
    if (writers)
    {
        if (!writer_)
            writer_ = new ABCKUIDPropertyWriter();
        writers->AddWriter(writer_);
    }
}

void KUIDSupport::Remove(Flarion::ABCPropertyLoaderFactory* loaders,
                         Flarion::ABCPropertyWriterFactory* writers)
{
    // Deleted only when it was taken out of the factory: one that is not
    // there belonged to factories that have gone and deleted it already.
    if (loaders && loaders->RemoveLoader(loader_, false))
        delete loader_;
    if (writers && writers->RemoveWriter(writer_, false))
        delete writer_;
    loader_ = nullptr;
    writer_ = nullptr;
}
