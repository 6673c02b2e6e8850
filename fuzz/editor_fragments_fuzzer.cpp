// Reads the input as the editor reads text it did not write itself: as the
// header of a recovery file, as effects pasted from the clipboard, and as a
// key-framed track pasted onto a track of every type. None of it may crash
// or hang; a pasted track either leaves the target's keys as they were or
// replaces them through the change pipeline; and what the header's escaping
// writes reads back as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/clipboard_fragments.h"
#include "editor/recovery_file.h"
#include "foundation/properties/property.h"
#include "foundation/properties/property_group.h"
#include "fuzz/fuzz_check.h"
#include "persistence/document/abc_property_loader_factory.h"
#include "persistence/document/abc_property_writer_factory.h"
#include "persistence/document/document_services.h"
#include "runtime/effects/flarion_factory.h"
#include "runtime/effects/flarion_fx.h"
#include "tests/support/all_types_owner.h"

namespace
{

using FuzzSupport::Check;

// The loaders and writers the facade would publish, without a facade.
class FuzzServices : public Flarion::DocumentServices
{
public:
    Flarion::ABCPropertyLoaderFactory* GetPropertyLoaders() override { return &loaders_; }
    Flarion::ABCPropertyWriterFactory* GetPropertyWriters() override { return &writers_; }
    Flarion::D3D* GetEffectDevice() override { return nullptr; }
    Flarion::LoadMessageView* GetLoadMessageView() override { return nullptr; }

private:
    Flarion::ABCPropertyLoaderFactory loaders_;
    Flarion::ABCPropertyWriterFactory writers_;
};

Flarion::DocumentServices* Services()
{
    static FuzzServices services;
    return &services;
}

// A change of a pasted track arrives as a whole: begin-change, then the
// change or its cancelling.
class ChangeCounter : public PLib::PropertyOwnerObserver
{
public:
    void OnBeginChange(PLib::PropertyOwner*, const PLib::Property&, const void*) override { ++begun; }
    void OnChange(PLib::PropertyOwner*, const PLib::Property&) override { ++ended; }
    void OnCancelChange(PLib::PropertyOwner*, const PLib::Property&) override { ++ended; }
    int begun = 0;
    int ended = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Flarion::DocumentServices::SetPublishedLookup(&Services);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    RecoveryHeader header;
    RecoveryFile::ReadHeader(text, header);
    Check(RecoveryFile::Unescape(RecoveryFile::Escape(text)) == text);

    // No plug-in makes effects here: the blocks are read and dropped.
    Flarion::FlarionFactory factory;
    CString problem;
    Check(ClipboardFragments::ReadEffects(text, "/nonexistent-flarions-fuzz/doc.flarion", &factory,
                                          problem)
              .empty());

    PropertyIoTest::AllTypesOwner owner;
    ChangeCounter counter;
    owner.AddObserver(&counter);
    for (PLib::PropertyGroup* group : owner.GetGroups())
        for (PLib::Property* property : group->GetProperties())
        {
            if (!ClipboardFragments::IsTrack(*property))
                continue;
            const int begun = counter.begun;
            ClipboardFragments::PasteTrack(text, *property);
            Check(counter.begun - begun <= 1 && counter.begun == counter.ended);
        }
    owner.RemoveObserver(&counter);
    return 0;
}
