/*
 * Creates the KUID loader, writer and editor factory, hands them to the host and later takes them
 * back. The member pointers link the two calls: Register sets them, Remove uses them to find what
 * to delete and then clears them, so registering after a removal starts with new objects.
 */
#include "railixfx/kuid_support.h"

#include "attrview/property_editor_factory.h"
#include "persistence/document/abc_property_loader_factory.h"
#include "persistence/document/abc_property_writer_factory.h"
#include "railixfx/abc_kuid_property_loader.h"
#include "railixfx/abc_kuid_property_writer.h"
#include "railixfx/kuid_editor/property_kuid_editor.h"
#include "railixfx/property_kuid.h"

void KUIDSupport::Register(const Host& host)
{
    if (host.loaders)
    {
        if (!loader_)
            loader_ = new ABCKUIDPropertyLoader();
        host.loaders->AddLoader(loader_);
    }
    if (host.writers)
    {
        if (!writer_)
            writer_ = new ABCKUIDPropertyWriter();
        host.writers->AddWriter(writer_);
    }
    if (host.editors && !editorFactory_)
    {
        // The factory registers itself under "KUID" as it is made.
        editorFactory_ = new PropertyKUIDEditorFactory(host.editors);
        // Clearing the pointer after a refusal lets a later Register try again.
        if (!editorFactory_->IsRegistered())
        {
            delete editorFactory_;
            editorFactory_ = nullptr;
        }
    }
}

void KUIDSupport::Remove(const Host& host)
{
    // Only what is found in the host is deleted: anything else went with a
    // host that deleted it.
    if (host.loaders && host.loaders->RemoveLoader(loader_, false))
        delete loader_;
    if (host.writers && host.writers->RemoveWriter(writer_, false))
        delete writer_;
    // The pointers are compared because another factory may hold the name, and that one must stay.
    // Deregistering comes before the delete so that the registry does not keep a deleted factory.
    if (host.editors && editorFactory_ &&
        host.editors->Find(PropertyKUID::kTypeName) == editorFactory_)
    {
        host.editors->Deregister(PropertyKUID::kTypeName);
        delete editorFactory_;
    }
    loader_ = nullptr;
    writer_ = nullptr;
    editorFactory_ = nullptr;
}
