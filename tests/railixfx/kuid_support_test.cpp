/*
 * Checks that KUIDSupport adds one loader, one writer and one editor factory to a host and later
 * takes out just those. Each test builds a Host and passes pointers to its members through
 * Places(). Register and Remove are then judged by lookups and, in the first test, by whole entry
 * lists taken before, during and after. Remove gets the same host while it is alive, and empty
 * places once it has been destroyed.
 */
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "attrview/property_editor_factory.h"
#include "persistence/document/abc_property_loader_factory.h"
#include "persistence/document/abc_property_writer_factory.h"
#include "persistence/properties/abc_property_loader.h"
#include "persistence/properties/abc_property_writer.h"
#include "railixfx/abc_kuid_property_loader.h"
#include "railixfx/abc_kuid_property_writer.h"
#include "railixfx/kuid_editor/property_kuid_editor.h"
#include "railixfx/kuid_support.h"
#include "railixfx/property_kuid.h"
#include "tests/railixfx/registrations.h"

namespace
{

using RailixTest::Entries;

// Factories and a registry with their built-in entries, as the facade has.
struct Host
{
    Flarion::ABCPropertyLoaderFactory loaders{true};
    Flarion::ABCPropertyWriterFactory writers{true};
    PLib::PropertyEditorFactoryDB editors{true};
    // The result points into this object, so it must not be used after the Host is destroyed.
    KUIDSupport::Host Places() { return {&loaders, &writers, &editors}; }
};

TEST(KUIDSupportTest, RegistersOnceAndLeavesTheHostAsItWas)
{
    Host host;
    // The lists are compared as ordered vectors, so a duplicate, a lost entry or a changed order
    // fails the test, not just a missing KUID entry.
    const auto loadersBefore = Entries(host.loaders.GetLoaders());
    const auto writersBefore = Entries(host.writers.GetWriters());
    const auto editorsBefore = Entries(host.editors);
    ASSERT_EQ(host.loaders.Find(PropertyKUID::kTypeId), nullptr);
    ASSERT_FALSE(host.editors.CanCreate("KUID"));

    KUIDSupport support;
    support.Register(host.Places());
    // The second call must find the objects already made; otherwise a second set would follow the
    // first in the lists below.
    support.Register(host.Places());
    ASSERT_NE(support.GetLoader(), nullptr);
    ASSERT_NE(support.GetWriter(), nullptr);
    ASSERT_NE(support.GetEditorFactory(), nullptr);
    auto loadersWith = loadersBefore;
    loadersWith.push_back(support.GetLoader());
    auto writersWith = writersBefore;
    writersWith.push_back(support.GetWriter());
    auto editorsWith = editorsBefore;
    editorsWith.push_back(support.GetEditorFactory());
    EXPECT_EQ(Entries(host.loaders.GetLoaders()), loadersWith) << "appended once";
    EXPECT_EQ(Entries(host.writers.GetWriters()), writersWith);
    EXPECT_EQ(Entries(host.editors), editorsWith);
    EXPECT_EQ(host.loaders.Find(PropertyKUID::kTypeId), support.GetLoader());
    EXPECT_EQ(host.writers.Find(PropertyKUID::kTypeId), support.GetWriter());
    std::unique_ptr<PLib::PropertyEditor> editor(host.editors.Create("KUID"));
    EXPECT_NE(dynamic_cast<PropertyKUIDEditor*>(editor.get()), nullptr);

    support.Remove(host.Places());
    EXPECT_EQ(support.GetLoader(), nullptr);
    EXPECT_EQ(support.GetWriter(), nullptr);
    EXPECT_EQ(support.GetEditorFactory(), nullptr);
    EXPECT_EQ(Entries(host.loaders.GetLoaders()), loadersBefore);
    EXPECT_EQ(Entries(host.writers.GetWriters()), writersBefore);
    EXPECT_EQ(Entries(host.editors), editorsBefore);
}

// When the name "KUID" is already taken in the editor registry, the loader and writer are still
// registered. Remove must then go by the factory that the support holds, which is null here, and
// not by the name, or it would throw out the other factory.
TEST(KUIDSupportTest, AKUIDEditorOfAnotherKeepsItsPlace)
{
    Host host;
    auto* theirs = new PLib::PropertyEditorFactoryT<PropertyKUIDEditor>(&host.editors, "KUID");
    ASSERT_TRUE(theirs->IsRegistered());

    KUIDSupport support;
    support.Register(host.Places());
    EXPECT_EQ(support.GetEditorFactory(), nullptr) << "refused, and deleted again";
    EXPECT_NE(support.GetLoader(), nullptr);
    support.Remove(host.Places());
    EXPECT_EQ(host.editors.Find("KUID"), theirs);
}

TEST(KUIDSupportTest, WithoutTheFacadeNothingIsMadeAndNothingKept)
{
    KUIDSupport support;
    // Empty braces give a Host whose three pointers are null.
    support.Register({});
    EXPECT_EQ(support.GetLoader(), nullptr);
    EXPECT_EQ(support.GetWriter(), nullptr);
    EXPECT_EQ(support.GetEditorFactory(), nullptr);

    // The facade has gone, and with its factories and registry what they
    // held: the plug-in forgets its objects, and makes new ones next time.
    auto host = std::make_unique<Host>();
    support.Register(host->Places());
    ASSERT_EQ(host->loaders.Find(PropertyKUID::kTypeId), support.GetLoader());
    host.reset();
    // The pointers held by the support now refer to destroyed objects. With null places it can
    // only clear them; deregistering or deleting through them would touch freed memory.
    support.Remove({});
    EXPECT_EQ(support.GetLoader(), nullptr);
    EXPECT_EQ(support.GetWriter(), nullptr);
    EXPECT_EQ(support.GetEditorFactory(), nullptr);

    // A fresh host proves that the support can be used again: the lookups must return the objects
    // it holds now.
    Host next;
    support.Register(next.Places());
    EXPECT_EQ(next.loaders.Find(PropertyKUID::kTypeId), support.GetLoader());
    EXPECT_EQ(next.editors.Find("KUID"), support.GetEditorFactory());
    support.Remove(next.Places());
    EXPECT_EQ(next.loaders.Find(PropertyKUID::kTypeId), nullptr);
    EXPECT_FALSE(next.editors.CanCreate("KUID"));
}

} // namespace
