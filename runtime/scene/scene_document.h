#pragma once

#include "persistence/document/camera_data.h"
#include "platform/cstring.h"

class Flarx;

namespace Flarion
{

class ABCLoad;
class ABCSave;
class Camera;
class FlarionSystem;

// What a new document holds before anything is added: an empty scene of
// this name, seen by the camera ResetDocumentCamera places, zoomed this far.
inline constexpr const char* kSceneName = "Flarion";
inline constexpr float kDocumentZoom = 10.0f;

// The camera of a new document: at (0, -10, 2), looking at the origin.
void ResetDocumentCamera(Camera& camera);

// What a document stores of the camera: its position and orientation, and
// the zoom of the view.
CameraData CameraRecord(const Camera& camera, float zoom);
// The camera takes the record's position and orientation.
void ApplyCameraRecord(const CameraData& record, Camera& camera);

// Opens a document the way the editor does: the camera is reset, the file is
// read into `system` with the facade's plug-ins, and the camera then follows
// what the file holds (a file without a camera brings the reset one); `zoom`
// receives the file's zoom, or kDocumentZoom. The camera follows the file
// whatever the outcome. False exactly when `load` recorded a fatal error;
// its messages stay in `load`.
bool LoadSceneDocument(Flarx& facade, const CString& path, FlarionSystem& system, ABCLoad& load,
                       float& zoom);

// Saves the system with the facade's camera and `zoom`, as the editor's
// save does. False (with `save`'s error) when nothing was written.
bool SaveSceneDocument(Flarx& facade, const CString& path, const FlarionSystem& system, float zoom,
                       ABCSave& save);

} // namespace Flarion
