// One source for every fixture plug-in of the factory tests. CMake gives its
// file name (FIXTURE_FILE) and picks the entry points a fixture has
// (FIXTURE_INFO, FIXTURE_CREATE, FIXTURE_EXPORT, FIXTURE_UNLOAD), its name,
// the types it lists (FIXTURE_TYPES, comma separated), the types it can make
// (FIXTURE_CREATES) and its export filters (FIXTURE_FILTERS, semicolon
// separated).
#include <fstream>

#include "platform/export.h"
#include "runtime/facade/flarx.h"
#include "runtime/plugin_api.h"

namespace
{

int g_infoCalls = 0;
int g_unloadCalls = 0;
void (*g_unloadLog)(const char* file) = nullptr;
Flarx* g_facadeSeen = nullptr;

CStringList Split(const char* text, char separator)
{
    CStringList out;
    const CString all(text);
    int start = 0;
    while (start < all.GetLength())
    {
        int end = all.Find(separator, start);
        if (end < 0)
            end = all.GetLength();
        out.AddTail(all.Mid(start, end - start));
        start = end + 1;
    }
    return out;
}

// Lives in this library's code: a call after the factory let go of the
// library shows whether that code is still there.
class FixtureEffect : public Flarion::FlarionFx
{
public:
    explicit FixtureEffect(const CString& fxType) : FlarionFx(fxType, FIXTURE_NAME, 0) {}
    void Update(float dt) override { age_ += dt; }
    void Render(Flarion::Render3D*, Flarion::Camera&, Flarion::View&) override {}

private:
    float age_ = 0.0f;
};

} // namespace

// What the tests read back from the fixture.
extern "C" FLARIONS_EXPORT int FixtureInfoCalls()
{
    return g_infoCalls;
}

extern "C" FLARIONS_EXPORT int FixtureUnloadCalls()
{
    return g_unloadCalls;
}

extern "C" FLARIONS_EXPORT Flarx* FixtureFacadeSeen()
{
    return g_facadeSeen;
}

extern "C" FLARIONS_EXPORT Flarx** FixtureFacadeAddress()
{
    return &flarxAPI;
}

// The unload entry point reports the fixture's file name here, so that a
// test sees the order of the calls across fixtures.
extern "C" FLARIONS_EXPORT void FixtureSetUnloadLog(void (*log)(const char* file))
{
    g_unloadLog = log;
}

#if FIXTURE_INFO
void GetFlarionsPluginInfo(Flarion::PluginHeader* header)
{
    ++g_infoCalls;
    g_facadeSeen = flarxAPI;
    header->name = FIXTURE_NAME;
    header->version = "1.0 Build(20)";
    header->description = CString("The ") + FIXTURE_NAME + " of the factory tests.";
    header->fxTypes = Split(FIXTURE_TYPES, ',');
    header->exportFilters = Split(FIXTURE_FILTERS, ';');
    // The factory's fields are its own to fill.
    header->usable = true;
    header->module = &g_infoCalls;
}
#endif

#if FIXTURE_CREATE
Flarion::FlarionFx* CreateFlarionFx(const CString& fxType)
{
    if (Split(FIXTURE_CREATES, ',').Find(fxType) < 0)
        return nullptr;
    return new FixtureEffect(fxType);
}
#endif

#if FIXTURE_EXPORT
// Writes the system's name and one "plug-in/type" line per effect. Any
// extension of the filters is accepted; effects of other plug-ins are
// written with a warning.
bool ExportFlarionSystem(const CString& fileName, const CString& extension,
                         const Flarion::FlarionSystem& system, Flarion::ExportErrors& errors)
{
    bool known = false;
    for (const CString& filter : Split(FIXTURE_FILTERS, ';'))
        known = known || filter.Right(extension.GetLength() + 2) == "*." + extension;
    if (!known)
    {
        errors.AddFatalError("Unknown export format '" + extension + "'.");
        return false;
    }
    std::ofstream out(fileName.str());
    out << system.GetName().str() << '\n';
    for (const Flarion::FlarionFx* fx : system.GetFlarions())
    {
        out << fx->GetPluginName().str() << '/' << fx->GetFxType().str() << '\n';
        if (fx->GetPluginName() != FIXTURE_NAME)
            errors.AddWarning("'" + fx->GetFxType() + "' belongs to " + fx->GetPluginName() + ".");
    }
    out.close();
    if (!out)
    {
        errors.AddFatalError("Cannot write '" + fileName + "'.");
        return false;
    }
    return true;
}
#endif

#if FIXTURE_UNLOAD
void FlarionsUnload()
{
    ++g_unloadCalls;
    if (g_unloadLog)
        g_unloadLog(FIXTURE_FILE);
}
#endif
