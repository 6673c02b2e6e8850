/*
 * Moves the camera and zoom between a running scene and its document. CameraData is the carrier:
 * saving fills one from the facade's camera, while loading passes one to the loader and applies it
 * afterwards. The camera reset has to come before that record is made, because the record starts
 * from the reset camera.
 */
#include "runtime/scene/scene_document.h"

#include "persistence/document/abc_load.h"
#include "persistence/document/abc_save.h"
#include "render/camera.h"
#include "runtime/facade/flarx.h"

namespace Flarion
{

void ResetDocumentCamera(Camera& camera)
{
    camera.InvalidateTransform();
    camera.InvalidateChildren();
    camera.SetPosition(Vector3{0.0f, -10.0f, 2.0f});
    camera.PointAt(Vector3{0.0f, 0.0f, 0.0f});
}

CameraData CameraRecord(const Camera& camera, float zoom)
{
    CameraData record;
    record.pos = camera.GetPosition();
    record.orient = camera.GetOrientation();
    record.zoom = zoom;
    return record;
}

void ApplyCameraRecord(const CameraData& record, Camera& camera)
{
    // The zoom is not applied here; LoadSceneDocument hands it to its caller instead.
    camera.SetPosition(record.pos);
    camera.SetOrientation(record.orient);
}

bool LoadSceneDocument(Flarx& facade, const CString& path, FlarionSystem& system, ABCLoad& load,
                       float& zoom)
{
    Camera& camera = facade.GetCamera();
    ResetDocumentCamera(camera);
    // Serves as input and output: fields the loader leaves alone keep these defaults.
    CameraData record = CameraRecord(camera, kDocumentZoom);
    const bool loaded = load.Load(path, &system, &facade.GetFlarionFactory(), &record);
    ApplyCameraRecord(record, camera);
    zoom = record.zoom;
    return loaded;
}

bool SaveSceneDocument(Flarx& facade, const CString& path, const FlarionSystem& system, float zoom,
                       ABCSave& save)
{
    const CameraData record = CameraRecord(facade.GetCamera(), zoom);
    return save.Save(path, &system, &record);
}

} // namespace Flarion
