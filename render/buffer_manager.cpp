#include "render/buffer_manager.h"

BufferManager::BufferManager() = default;

BufferManager::~BufferManager()
{
    Done();
}

bool BufferManager::Init(Flarion::D3D* d3d, Params* params)
{
    Done();
    if (params)
        params_ = *params;
    d3d_ = d3d;
    return true;
}

void BufferManager::Done()
{
    d3d_ = nullptr;
}

void BufferManager::ReleaseAll()
{
}
