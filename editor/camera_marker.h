#pragma once

namespace Flarion
{
class Camera;
class Mesh;
class NoTexMaterial;
class Render3D;
} // namespace Flarion

// The marker of the point the camera orbits: three white unit axes at the
// pivot, labelled "X", "Y" and "Z", drawn opaque over everything.
class CameraMarker
{
public:
    CameraMarker();
    ~CameraMarker();
    CameraMarker(const CameraMarker&) = delete;
    CameraMarker& operator=(const CameraMarker&) = delete;

    // Queues the marker `orbitDistance` ahead of the camera.
    void Draw(Flarion::Render3D& render, const Flarion::Camera& camera, float orbitDistance) const;

    const Flarion::Mesh* GetMesh() const { return mesh_; }
    const Flarion::NoTexMaterial* GetMaterial() const { return material_; }

private:
    Flarion::NoTexMaterial* material_;
    Flarion::Mesh* mesh_;
};
