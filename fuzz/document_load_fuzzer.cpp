// Loads the input as a .flarion document into an effect system, and the
// same text as property groups into an owner with a property of every type,
// as the loader does for effects, materials and their further owners. The
// load must neither crash nor hang; whatever it reports, the loader's state
// must be clean afterwards.
//
// The system that was loaded is then saved, loaded into a second system and
// saved again: both texts must be the same (the first save rounds floats to
// the six decimals of the format; from then on values are stable).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "persistence/blocktext/memory_input_stream.h"
#include "persistence/blocktext/reader.h"
#include "persistence/blocktext/string_output_stream.h"
#include "persistence/document/abc_load.h"
#include "persistence/document/abc_property_loader_factory.h"
#include "persistence/document/abc_property_writer_factory.h"
#include "persistence/document/abc_save.h"
#include "persistence/document/camera_data.h"
#include "runtime/effects/flarion_factory.h"
#include "runtime/effects/flarion_system.h"
#include "tests/support/all_types_owner.h"

namespace
{

// A folder that does not exist: relative paths of the input find no file.
const char* const kDocument = "/nonexistent-flarions-fuzz/doc.flarion";

using FuzzSupport::Check;

Flarion::ABCPropertyLoaderFactory& Loaders()
{
    static Flarion::ABCPropertyLoaderFactory loaders;
    return loaders;
}

Flarion::ABCPropertyWriterFactory& Writers()
{
    static Flarion::ABCPropertyWriterFactory writers;
    return writers;
}

// The loader's step for a block of property groups, open to the fuzzer.
class GroupLoad : public Flarion::ABCLoad
{
public:
    GroupLoad() : ABCLoad(&Loaders()) { SetDocumentPath(kDocument); }
    using ABCLoad::LoadProperties;
};

bool Load(std::string_view text, Flarion::FlarionSystem& system, Flarion::CameraData& camera,
          Flarion::ABCLoad& load)
{
    static Flarion::FlarionFactory noPlugins;
    ABlockCreator::MemoryInputStream in(text);
    const bool loaded = load.Load(in, kDocument, &system, &noPlugins, &camera);
    Check(load.GetDocumentPath().IsEmpty());
    Check(loaded == !load.HasFatalError());
    Check(system.GetFlarions().IsEmpty());
    return loaded;
}

std::string Save(const Flarion::FlarionSystem& system, const Flarion::CameraData& camera)
{
    ABlockCreator::StringOutputStream out;
    Flarion::ABCSave save(&Writers());
    // A name with a double quote cannot be written: then nothing is compared.
    if (!save.Save(out, kDocument, &system, &camera))
        return std::string();
    return out.GetText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    Flarion::FlarionSystem system("Flarion");
    Flarion::CameraData camera;
    Flarion::ABCLoad load(&Loaders());
    if (Load(text, system, camera, load))
    {
        const std::string first = Save(system, camera);
        if (!first.empty())
        {
            Flarion::FlarionSystem again("Flarion");
            Flarion::CameraData againCamera;
            Flarion::ABCLoad reload(&Loaders());
            Check(Load(first, again, againCamera, reload));
            Check(reload.GetMessages().IsEmpty());
            Check(Save(again, againCamera) == first);
        }
    }

    PropertyIoTest::AllTypesOwner owner("Owner");
    ABlockCreator::MemoryInputStream in(text);
    ABlockCreator::Reader reader(&in);
    GroupLoad groups;
    groups.LoadProperties(reader, owner);
    CString key;
    while (reader.ReadKey(key))
    {
    }
    return 0;
}
