#pragma once

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

#include "foundation/properties/properties.h"
#include "persistence/blocktext/memory_input_stream.h"
#include "persistence/blocktext/reader.h"
#include "persistence/blocktext/string_output_stream.h"
#include "persistence/blocktext/writer.h"
#include "persistence/document/abc_load.h"
#include "persistence/document/abc_property_loader_factory.h"
#include "persistence/document/abc_property_writer_factory.h"
#include "persistence/document/abc_save.h"
#include "persistence/properties/abc_property_loader.h"
#include "persistence/properties/abc_property_writer.h"
#include "tests/support/all_types_owner.h"

// Helpers of the property loader and writer tests: write one property's
// value, and load a `Property` block's content into one property.
namespace PropertyIoTest
{

struct WriteResult
{
    bool ok = false;
    std::string text;
};

// The property's value as its writer writes it at the top level of a
// document whose path is `documentPath`.
inline WriteResult WriteValue(const Flarion::ABCPropertyWriterFactory& factory,
                              const PLib::Property& property, const CString& documentPath = {})
{
    ABlockCreator::StringOutputStream out;
    ABlockCreator::Writer writer("  ", &out);
    Flarion::ABCSave save;
    save.SetDocumentPath(documentPath);
    WriteResult result;
    result.ok = factory.Write(writer, &property, save);
    EXPECT_EQ(writer.GetDepth(), 0) << "every block the writer opened is closed";
    writer.Close();
    result.text = out.GetText();
    return result;
}

// Loads `content` as the body of a `Property` block, as the document loader
// would, with the loader the factory has for the property's type. Checks
// that the loader leaves the reader inside the block, so that the document
// reads on after it.
inline bool LoadValue(const Flarion::ABCPropertyLoaderFactory& factory, PLib::Property& property,
                      std::string_view content, const CString& documentPath = {})
{
    Flarion::ABCPropertyLoader* loader = factory.Find(property.GetTypeId());
    EXPECT_NE(loader, nullptr) << property.GetName().str();
    if (!loader)
        return false;
    std::string text = "Property \"";
    text += property.GetName().str();
    text += "\"\n{\n";
    text += content;
    text += "\n}\nafter 42\n";
    ABlockCreator::MemoryInputStream in(text);
    ABlockCreator::Reader reader(&in);
    EXPECT_TRUE(reader.OpenBlock("Property"));
    Flarion::ABCLoad load;
    load.SetDocumentPath(documentPath);
    const bool ok = loader->Load(reader, property, load);
    EXPECT_TRUE(reader.LeaveBlock());
    int after = 0;
    EXPECT_TRUE(reader.ReadInt("after", after)) << "the document reads on after the block";
    EXPECT_EQ(after, 42);
    return ok;
}

} // namespace PropertyIoTest
