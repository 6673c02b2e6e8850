#pragma once

#include "persistence/properties/abc_property_loader.h"

namespace Flarion
{

// Reads a relative file name from
//
//   RelativeFileName
//   {
//     relative "./tex/smoke.tga"
//     absolute "/home/me/fx/tex/smoke.tga"
//   }
//
// The relative path is tried first, against the folder of the document
// being read, so that a document moved together with its files finds them;
// only when no regular file is there does the absolute path count. An empty
// relative path (or a load with no document) goes straight to the absolute
// one, so an empty name stays empty. Without an `absolute` entry the value
// changes only when the relative path finds a file. True when the `absolute`
// entry was there.
class FLARX_API ABCRelativeFileNamePropertyLoader : public ABCPropertyLoader
{
public:
    ABCRelativeFileNamePropertyLoader();
    bool Load(ABlockCreator::Reader& reader, PLib::Property& property, ABCLoad& load) override;
    // "RelativeFileName", the block's name.
    const char* GetTag() const override;
};

} // namespace Flarion
