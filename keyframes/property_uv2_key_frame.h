#pragma once

#include "keyframes/property_vector4_key_frame.h"

namespace PLib
{

// A track of texture-coordinate pairs ("UV2KeyFrame"): each key's Vector4
// holds two (u, v) pairs, (x, y) and (z, w). The texture file is the one the
// coordinates refer to, which the UV editor shows; it belongs to the owner
// and must outlive the property (null: no texture).
class FLARX_API PropertyUV2KeyFrame : public PropertyVector4KeyFrame
{
public:
    PropertyUV2KeyFrame(const CString& name, KeyFrame<Vector4>* track, uint32_t flags,
                        const CString* textureFile = nullptr);

    const CString* GetTextureFile() const { return textureFile_; }
    void SetTextureFile(const CString* textureFile) { textureFile_ = textureFile; }

private:
    const CString* textureFile_;
};

} // namespace PLib
