#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "persistence/document/abc_property_loader_factory.h"
#include "persistence/document/abc_property_writer_factory.h"
#include "persistence/properties/abc_property_loader.h"
#include "persistence/properties/abc_property_writer.h"
#include "railixfx/abc_kuid_property_loader.h"
#include "railixfx/abc_kuid_property_writer.h"
#include "railixfx/kuid_support.h"
#include "railixfx/property_kuid.h"

namespace
{

template <typename T>
std::vector<const T*> Entries(const ChunkList<T*, 10>& list)
{
    return std::vector<const T*>(list.begin(), list.end());
}

TEST(KUIDSupportTest, RegistersOnceAndLeavesTheFactoriesAsTheyWere)
{
    Flarion::ABCPropertyLoaderFactory loaders(true);
    Flarion::ABCPropertyWriterFactory writers(true);
    const auto loadersBefore = Entries(loaders.GetLoaders());
    const auto writersBefore = Entries(writers.GetWriters());
    ASSERT_EQ(loaders.Find(PropertyKUID::kTypeId), nullptr);

    KUIDSupport support;
    support.Register(&loaders, &writers);
    support.Register(&loaders, &writers);
    ASSERT_NE(support.GetLoader(), nullptr);
    ASSERT_NE(support.GetWriter(), nullptr);
    auto loadersWith = loadersBefore;
    loadersWith.push_back(support.GetLoader());
    auto writersWith = writersBefore;
    writersWith.push_back(support.GetWriter());
    EXPECT_EQ(Entries(loaders.GetLoaders()), loadersWith) << "appended once";
    EXPECT_EQ(Entries(writers.GetWriters()), writersWith);
    EXPECT_EQ(loaders.Find(PropertyKUID::kTypeId), support.GetLoader());
    EXPECT_EQ(writers.Find(PropertyKUID::kTypeId), support.GetWriter());

    support.Remove(&loaders, &writers);
    EXPECT_EQ(support.GetLoader(), nullptr);
    EXPECT_EQ(support.GetWriter(), nullptr);
    EXPECT_EQ(Entries(loaders.GetLoaders()), loadersBefore);
    EXPECT_EQ(Entries(writers.GetWriters()), writersBefore);
}

TEST(KUIDSupportTest, WithoutTheFacadeNothingIsMadeAndNothingKept)
{
    KUIDSupport support;
    support.Register(nullptr, nullptr);
    EXPECT_EQ(support.GetLoader(), nullptr);
    EXPECT_EQ(support.GetWriter(), nullptr);

    // The facade has gone, and with its factories what they held: the
    // plug-in forgets its objects, and registers new ones next time.
    auto loaders = std::make_unique<Flarion::ABCPropertyLoaderFactory>(false);
    auto writers = std::make_unique<Flarion::ABCPropertyWriterFactory>(false);
    support.Register(loaders.get(), writers.get());
    ASSERT_EQ(loaders->Find(PropertyKUID::kTypeId), support.GetLoader());
    loaders.reset();
    writers.reset();
    support.Remove(nullptr, nullptr);
    EXPECT_EQ(support.GetLoader(), nullptr);
    EXPECT_EQ(support.GetWriter(), nullptr);

    Flarion::ABCPropertyLoaderFactory next(false);
    Flarion::ABCPropertyWriterFactory nextWriters(false);
    support.Register(&next, &nextWriters);
    EXPECT_EQ(Entries(next.GetLoaders()), std::vector<const Flarion::ABCPropertyLoader*>{support.GetLoader()});
    support.Remove(&next, &nextWriters);
    EXPECT_TRUE(next.GetLoaders().IsEmpty());
}

} // namespace
