// The plug-in's entry points other than the export (export_system.cpp): who
// the plug-in is, the emitters it makes, and what it registers with the
// host for its KUID property type while it is loaded.

#include "railixfx/emitter.h"
#include "railixfx/kuid_support.h"
#include "runtime/facade/flarx.h"
#include "runtime/plugin_api.h"

namespace
{

constexpr const char* kVersion = "1.0 Build(20)";
constexpr const char* kDescription = "Provides the particle effects of the Railix rail simulator.";
constexpr const char* kExportFilter = "Railix Effect (*.rfx)|*.rfx";

// Registered by GetFlarionsPluginInfo, removed by FlarionsUnload.
KUIDSupport kuidSupport;

// The facade's places for them; none without a facade.
KUIDSupport::Host FacadeHost()
{
    if (!flarxAPI)
        return {};
    return {flarxAPI->GetPropertyLoaders(), flarxAPI->GetPropertyWriters(),
            &flarxAPI->GetEditorFactory()};
}

} // namespace

void GetFlarionsPluginInfo(Flarion::PluginHeader* header)
{
    if (header)
    {
        header->name = Emitter::kPluginName;
        header->version = kVersion;
        header->description = kDescription;
        header->fxTypes.AddTail(Emitter::kFxType);
        header->exportFilters.AddTail(kExportFilter);
    }
    kuidSupport.Register(FacadeHost());
}

Flarion::FlarionFx* CreateFlarionFx(const CString& fxType)
{
    // Exactly the one type name, in its own case.
    if (fxType != Emitter::kFxType)
        return nullptr;
    return new Emitter(fxType);
}

void FlarionsUnload()
{
    // Without the facade its factories and registry have gone, and the
    // KUID support with them.
    kuidSupport.Remove(FacadeHost());
}
