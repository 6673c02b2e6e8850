/*
 * Checks how the loader and writer factories register, find, order and own their entries. The
 * probe classes set a flag when they are destroyed, which shows whether an object was deleted and
 * when. Adding hands an object to the factory, which deletes it in its own destructor unless it
 * was removed before; removal takes a flag that says whether to delete. Lookup goes by type id and
 * favours the entry added first.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/persistence/document/property_io_support.h"

namespace
{

using namespace PropertyIoTest;

// Copies the ids out in registration order, so the result outlives the temporary factory that some
// callers pass in.
std::vector<int> LoaderIds(const Flarion::ABCPropertyLoaderFactory& factory)
{
    std::vector<int> ids;
    for (const Flarion::ABCPropertyLoader* loader : factory.GetLoaders())
        ids.push_back(loader->GetTypeId());
    return ids;
}

std::vector<int> WriterIds(const Flarion::ABCPropertyWriterFactory& factory)
{
    std::vector<int> ids;
    for (const Flarion::ABCPropertyWriter* writer : factory.GetWriters())
        ids.push_back(writer->GetTypeId());
    return ids;
}

// Records its own destruction, so that tests see who deletes it.
class ProbeLoader : public Flarion::ABCPropertyLoader
{
public:
    ProbeLoader(int typeId, bool* deleted) : ABCPropertyLoader(typeId), deleted_(deleted) {}
    ~ProbeLoader() override
    {
        if (deleted_)
            *deleted_ = true;
    }
    // Reads nothing and leaves the property alone, so a test can tell from an unchanged value that
    // this loader ran.
    bool Load(ABlockCreator::Reader&, PLib::Property&, Flarion::ABCLoad&) override
    {
        ++loads;
        return true;
    }
    int loads = 0;

private:
    bool* deleted_;
};

class ProbeWriter : public Flarion::ABCPropertyWriter
{
public:
    ProbeWriter(int typeId, bool* deleted) : ABCPropertyWriter(typeId), deleted_(deleted) {}
    ~ProbeWriter() override
    {
        if (deleted_)
            *deleted_ = true;
    }
    bool Write(ABlockCreator::Writer& writer, const PLib::Property*, Flarion::ABCSave&) override
    {
        return writer.WriteInt("probe", 1);
    }
    void GetTagName(CString& tag) const override { tag = "probe"; }

private:
    bool* deleted_;
};

// Both lists hold the same 19 ids, but in different orders: the writers start with 8 and have 7
// fourth, where the loaders place both after 4. The comparison is by position, so a reordered
// registration fails.
TEST(PropertyIoFactoryTest, RegistersTheBuiltInsInOrder)
{
    EXPECT_EQ(LoaderIds(Flarion::ABCPropertyLoaderFactory(true)),
              (std::vector<int>{1, 5, 2, 3, 4, 8, 7, 15, 14, 13, 10, 11, 12, 16, 1018, 1019, 1021,
                                1020, 9}));
    EXPECT_EQ(WriterIds(Flarion::ABCPropertyWriterFactory(true)),
              (std::vector<int>{8, 1, 5, 7, 2, 3, 4, 15, 14, 13, 10, 11, 12, 16, 1018, 1019, 1021,
                                1020, 9}));
    EXPECT_TRUE(Flarion::ABCPropertyLoaderFactory(false).GetLoaders().IsEmpty());
    EXPECT_TRUE(Flarion::ABCPropertyWriterFactory(false).GetWriters().IsEmpty());
}

// The first registered loader for a type id wins: a second one is used only
// once the first is gone.
TEST(PropertyIoFactoryTest, TheFirstLoaderForATypeIdWins)
{
    Flarion::ABCPropertyLoaderFactory factory;
    Flarion::ABCPropertyLoader* builtIn = factory.Find(PLib::PropertyTypeIds::Float);
    ASSERT_NE(builtIn, nullptr);
    bool deleted = false;
    auto* second = new ProbeLoader(PLib::PropertyTypeIds::Float, &deleted);
    // Accepted although the id is taken: entries count as duplicates by object, not by type id.
    EXPECT_TRUE(factory.AddLoader(second));
    EXPECT_EQ(factory.Find(PLib::PropertyTypeIds::Float), builtIn);

    AllTypesOwner owner;
    EXPECT_TRUE(LoadValue(factory, owner.Get("Size"), "float 2"));
    EXPECT_EQ(owner.size, 2.0f);
    EXPECT_EQ(second->loads, 0);

    EXPECT_TRUE(factory.RemoveLoader(builtIn, true));
    EXPECT_EQ(factory.Find(PLib::PropertyTypeIds::Float), second);
    EXPECT_TRUE(LoadValue(factory, owner.Get("Size"), "float 5"));
    EXPECT_EQ(second->loads, 1);
    // The probe reports success without storing the 5, so the 2 from the built-in loader is still
    // there.
    EXPECT_EQ(owner.size, 2.0f);
    EXPECT_FALSE(deleted);
}

TEST(PropertyIoFactoryTest, AddingTheSameObjectTwiceRegistersItOnce)
{
    bool loaderDeleted = false;
    bool writerDeleted = false;
    {
        // Both start empty, so a count of 1 can only be the probe. The inner scope destroys them
        // before the flags are read.
        Flarion::ABCPropertyLoaderFactory loaders(false);
        Flarion::ABCPropertyWriterFactory writers(false);
        auto* loader = new ProbeLoader(1010, &loaderDeleted);
        auto* writer = new ProbeWriter(1010, &writerDeleted);
        EXPECT_TRUE(loaders.AddLoader(loader));
        EXPECT_FALSE(loaders.AddLoader(loader));
        EXPECT_FALSE(loaders.AddLoader(nullptr));
        EXPECT_TRUE(writers.AddWriter(writer));
        EXPECT_FALSE(writers.AddWriter(writer));
        EXPECT_FALSE(writers.AddWriter(nullptr));
        EXPECT_EQ(loaders.GetLoaders().GetCount(), 1);
        EXPECT_EQ(writers.GetWriters().GetCount(), 1);
    }
    // Deleted once by the factories' destructors (twice would be caught by
    // the address sanitizer).
    EXPECT_TRUE(loaderDeleted);
    EXPECT_TRUE(writerDeleted);
}

// The ids 1010 and 1011 belong to no built-in, so a null from Find after a removal proves that the
// probe is gone.
TEST(PropertyIoFactoryTest, RemovingGivesBackOrDeletes)
{
    Flarion::ABCPropertyLoaderFactory loaders;
    Flarion::ABCPropertyWriterFactory writers;
    bool kept = false;
    bool deleted = false;
    auto* keptLoader = new ProbeLoader(1010, &kept);
    auto* deletedLoader = new ProbeLoader(1011, &deleted);
    loaders.AddLoader(keptLoader);
    loaders.AddLoader(deletedLoader);

    EXPECT_TRUE(loaders.RemoveLoader(keptLoader, false));
    EXPECT_FALSE(kept);
    EXPECT_EQ(loaders.Find(1010), nullptr);
    EXPECT_FALSE(loaders.RemoveLoader(keptLoader, false)) << "no longer registered";
    EXPECT_TRUE(loaders.RemoveLoader(deletedLoader, true));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(loaders.Find(1011), nullptr);
    EXPECT_FALSE(loaders.RemoveLoader(nullptr, true));
    // An object that is not registered is still the caller's to delete.
    EXPECT_FALSE(loaders.RemoveLoader(keptLoader, true));
    // The call returned false because the loader was not registered, yet it was asked to delete
    // and did. The pointer is dead from here on, and the test has no delete of its own for it.
    EXPECT_TRUE(kept);

    bool writerKept = false;
    bool writerDeleted = false;
    auto* keptWriter = new ProbeWriter(1010, &writerKept);
    auto* deletedWriter = new ProbeWriter(1011, &writerDeleted);
    writers.AddWriter(keptWriter);
    writers.AddWriter(deletedWriter);
    EXPECT_TRUE(writers.RemoveWriter(keptWriter, false));
    EXPECT_FALSE(writerKept);
    EXPECT_TRUE(writers.RemoveWriter(deletedWriter, true));
    EXPECT_TRUE(writerDeleted);
    EXPECT_EQ(writers.Find(1010), nullptr);
    EXPECT_EQ(writers.Find(1011), nullptr);
    // This one was taken back and never passed to the factory again, so the test itself has to
    // delete it.
    delete keptWriter;
    // A new factory serves as the reference: adding and removing probes left the built-ins and
    // their order unchanged.
    EXPECT_EQ(WriterIds(writers), WriterIds(Flarion::ABCPropertyWriterFactory(true)));
}

// A property whose type has no writer leaves its `Property` block empty and
// the save goes on.
TEST(PropertyIoFactoryTest, APropertyWithoutAWriterLeavesAnEmptyBlock)
{
    struct UnknownProperty : PLib::PropertyT<int>
    {
        UnknownProperty(int* value) : PropertyT("Odd", value, 0, 4242, "Odd") {}
        void Reset() override {}
    };
    int value = 3;
    UnknownProperty odd(&value);
    AllTypesOwner owner;
    owner.count = 9;
    const Flarion::ABCPropertyWriterFactory writers;
    ABlockCreator::StringOutputStream out;
    ABlockCreator::Writer writer("  ", &out);
    Flarion::ABCSave save;
    // The casts give both pointers one type, which the braced list needs. The odd property comes
    // first, so the second pass shows that the failed write did not spoil the writer.
    for (const PLib::Property* property : {static_cast<const PLib::Property*>(&odd),
                                           static_cast<const PLib::Property*>(&owner.Get("Count"))})
    {
        ASSERT_TRUE(writer.WriteString("Property", property->GetName()));
        ASSERT_TRUE(writer.BeginBlock());
        // For the odd property this is false and nothing is written. The loop opened the block and
        // closes it in either case, which keeps the document well formed.
        const bool written = writers.Write(writer, property, save);
        EXPECT_EQ(written, property != &odd);
        ASSERT_TRUE(writer.EndBlock());
    }
    writer.Close();
    EXPECT_EQ(out.GetText(), "Property \"Odd\"\n{\n}\nProperty \"Count\"\n{\n  int 9\n}\n");
}

} // namespace
