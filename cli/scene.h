#pragma once

#include "platform/cstring.h"
#include "runtime/effects/flarion_system.h"
#include "runtime/scene/scene_document.h"

class Flarx;

namespace Flarion
{
class FlarionFx;
}

namespace Cli
{

class Reporter;

// The effect scene of a command, kept as the editor's document keeps its
// own: a system named "Flarion" whose effects run in the facade's effect
// manager, and the zoom of the view that looks at it (the camera is the
// facade's). The effects are the scene's; it deletes them, before the
// plug-ins that made them go.
class Scene
{
public:
    explicit Scene(Flarx& facade);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Flarion::FlarionSystem& GetSystem() { return system_; }
    const Flarion::FlarionSystem& GetSystem() const { return system_; }
    float GetZoom() const { return zoom_; }

    // The camera and zoom of a new document.
    void ResetCamera();
    // Adds an effect as the editor's "Add Flarion" does: readied for the
    // facade's device, appended to the system and run by the effect
    // manager. Null adds nothing.
    void Add(Flarion::FlarionFx* fx);

    // Reads a document as the editor opens one, and reports every message
    // of the load. True when nothing worse than warnings was reported; the
    // effects that loaded are in the scene either way.
    bool Load(const CString& path, Reporter& reporter);
    // Writes the scene with the camera and zoom, as the editor saves. False
    // (reported) when nothing was written; an existing file stays as it was.
    bool Save(const CString& path, Reporter& reporter);

    // Deletes every effect.
    void Clear();

private:
    Flarx& facade_;
    Flarion::FlarionSystem system_{Flarion::kSceneName};
    float zoom_ = Flarion::kDocumentZoom;
};

} // namespace Cli
