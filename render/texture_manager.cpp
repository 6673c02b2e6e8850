#include "render/texture_manager.h"

namespace Flarion
{

TextureManager::TextureManager(D3D* d3d) : d3d_(d3d)
{
}

TextureManager::~TextureManager() = default;

} // namespace Flarion
