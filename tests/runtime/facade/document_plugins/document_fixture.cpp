// A plug-in for the document and facade tests: effects with a property of
// every built-in type, a material and a further property owner, and a
// property encoding of its own that it registers with the facade and takes
// out again when unloaded, as real plug-ins do.
#include "foundation/properties/property_float.h"
#include "foundation/properties/property_int.h"
#include "persistence/blocktext/reader.h"
#include "persistence/document/abc_property_loader_factory.h"
#include "persistence/document/abc_property_writer_factory.h"
#include "persistence/properties/abc_property_loader.h"
#include "persistence/properties/abc_property_writer.h"
#include "render/no_tex_material.h"
#include "runtime/facade/flarx.h"
#include "runtime/plugin_api.h"
#include "tests/support/all_types_owner.h"

namespace
{

constexpr const char* kName = "Document Fixture";
// A type id no built-in property has.
constexpr int kCounterTypeId = 1500;

// An encoding for kCounterTypeId, so that the plug-in has something of its
// own in the facade's factories.
class CounterLoader : public Flarion::ABCPropertyLoader
{
public:
    CounterLoader() : ABCPropertyLoader(kCounterTypeId) {}
    bool Load(ABlockCreator::Reader&, PLib::Property&, Flarion::ABCLoad&) override { return false; }
    const char* GetTag() const override { return "counter"; }
};

class CounterWriter : public Flarion::ABCPropertyWriter
{
public:
    CounterWriter() : ABCPropertyWriter(kCounterTypeId) {}
    bool Write(ABlockCreator::Writer&, const PLib::Property*, Flarion::ABCSave&) override
    {
        return false;
    }
    void GetTagName(CString& tag) const override { tag = "counter"; }
};

CounterLoader* g_loader = nullptr;
CounterWriter* g_writer = nullptr;
bool g_unloadFoundItsEncodings = false;
int g_unloadCalls = 0;

// Every property type in the settings child, a material, and its own
// group. Update adds the time to "Age" and counts the calls in "Updates".
class DocumentEffect : public Flarion::FlarionFx
{
public:
    explicit DocumentEffect(const CString& fxType) : FlarionFx(fxType, kName, 0)
    {
        if (fxType != "Every Type")
            return;
        AddProperty(new PLib::PropertyFloat("Age", &age_, 0), "Effect");
        AddProperty(new PLib::PropertyInt("Updates", &updates_, 0), "Effect");
        auto* material = new Flarion::NoTexMaterial("Fixture Material");
        SetMaterial(material);
        PLib::PropertyOwner::AddChild(&settings_);
    }
    ~DocumentEffect() override { PLib::PropertyOwner::RemoveChild(&settings_); }

    void Update(float dt) override
    {
        if (!FindProperty("Age"))
            return;
        const float age = age_ + dt;
        const int updates = updates_ + 1;
        FindProperty("Age")->SetValue(&age, nullptr);
        FindProperty("Updates")->SetValue(&updates, nullptr);
    }
    void Render(Flarion::Render3D*, Flarion::Camera&, Flarion::View&) override {}

private:
    float age_ = 0.0f;
    int updates_ = 0;
    PropertyIoTest::AllTypesOwner settings_{"Settings"};
};

} // namespace

extern "C" FLARIONS_EXPORT bool DocumentFixtureUnloadFoundItsEncodings()
{
    return g_unloadFoundItsEncodings;
}

extern "C" FLARIONS_EXPORT int DocumentFixtureUnloadCalls()
{
    return g_unloadCalls;
}

void GetFlarionsPluginInfo(Flarion::PluginHeader* header)
{
    header->name = kName;
    header->version = "1.0";
    header->description = "Effects with every property type.";
    header->fxTypes.AddTail("Every Type");
    header->fxTypes.AddTail("Plain");
    if (flarxAPI)
    {
        g_loader = new CounterLoader();
        g_writer = new CounterWriter();
        flarxAPI->GetPropertyLoaders()->AddLoader(g_loader);
        flarxAPI->GetPropertyWriters()->AddWriter(g_writer);
    }
}

Flarion::FlarionFx* CreateFlarionFx(const CString& fxType)
{
    if (fxType != "Every Type" && fxType != "Plain")
        return nullptr;
    return new DocumentEffect(fxType);
}

void FlarionsUnload()
{
    ++g_unloadCalls;
    g_unloadFoundItsEncodings = false;
    if (flarxAPI && g_loader && g_writer)
    {
        // The factories must still be there: they are deleted after the
        // plug-ins are unloaded.
        g_unloadFoundItsEncodings =
            flarxAPI->GetPropertyLoaders()->Find(kCounterTypeId) == g_loader &&
            flarxAPI->GetPropertyWriters()->Find(kCounterTypeId) == g_writer;
        flarxAPI->GetPropertyLoaders()->RemoveLoader(g_loader, true);
        flarxAPI->GetPropertyWriters()->RemoveWriter(g_writer, true);
    }
    g_loader = nullptr;
    g_writer = nullptr;
}
