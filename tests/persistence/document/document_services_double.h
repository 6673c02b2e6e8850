/*
 * Gives document code a set of services for as long as one object lives. The constructor publishes
 * a lookup that returns the object through a static pointer, and the destructor withdraws it. Only
 * one may live at a time: a second would take over the pointer, and whichever ended first would
 * end the lookup for both.
 */
#pragma once

#include "persistence/document/abc_property_loader_factory.h"
#include "persistence/document/abc_property_writer_factory.h"
#include "persistence/document/document_services.h"
#include "persistence/document/load_message_view.h"

// Stands in for the facade in the document tests: the encodings, no device,
// and a view that keeps what it was shown. Published while it lives.
namespace DocumentTest
{

class RecordingView : public Flarion::LoadMessageView
{
public:
    void ShowLoadMessages(const Flarion::ABCLoad::MessageList& messages) override
    {
        ++shows;
        // Replaced on each call, so only the last list is kept.
        text = Flarion::LoadMessageText(messages).str();
    }
    int shows = 0;
    std::string text;
};

class PublishedServices : public Flarion::DocumentServices
{
public:
    explicit PublishedServices(bool builtInEncodings = true)
        : loaders(builtInEncodings), writers(builtInEncodings)
    {
        current_ = this;
        SetPublishedLookup([]() -> Flarion::DocumentServices* { return current_; });
    }
    ~PublishedServices() override
    {
        // Withdrawn before the members are destroyed, so the lookup cannot lead to loaders or
        // writers that are gone.
        SetPublishedLookup(nullptr);
        current_ = nullptr;
    }

    Flarion::ABCPropertyLoaderFactory* GetPropertyLoaders() override { return &loaders; }
    Flarion::ABCPropertyWriterFactory* GetPropertyWriters() override { return &writers; }
    Flarion::D3D* GetEffectDevice() override { return nullptr; }
    Flarion::LoadMessageView* GetLoadMessageView() override { return &view; }

    Flarion::ABCPropertyLoaderFactory loaders;
    Flarion::ABCPropertyWriterFactory writers;
    RecordingView view;

private:
    static inline PublishedServices* current_ = nullptr;
};

} // namespace DocumentTest
