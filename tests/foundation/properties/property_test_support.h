/*
 * Supplies the recording parts for the property tests: a byte builder for expected stream data, an
 * owner and an observer that log their hook calls, and an owner with ready-made properties.
 * Several objects can share one log, so the order of entries shows who was called when. Neither
 * logger owns the log, which must outlive them. Both can also refuse a change through veto and
 * vetoMessage, which work independently of each other.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/properties/properties.h"

// Shared fixtures of the property model tests: an event log that owners and
// observers write to, so a test can compare the exact sequence of calls.
namespace PropertyTest
{

using Log = std::vector<std::string>;

// Builds expected stream bytes piece by piece, little-endian.
struct ByteBuilder
{
    std::vector<uint8_t> bytes;
    ByteBuilder& Raw(std::initializer_list<uint8_t> b)
    {
        bytes.insert(bytes.end(), b);
        return *this;
    }
    // Low byte first, whatever the host's byte order: 3 becomes 03 00. The casts are needed
    // because braces reject narrowing.
    ByteBuilder& U16(uint16_t v) { return Raw({uint8_t(v), uint8_t(v >> 8)}); }
    ByteBuilder& U32(uint32_t v)
    {
        return Raw({uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
    }
    ByteBuilder& F(float f)
    {
        // Copies the bit pattern instead of converting the number: 1.5f becomes 0x3FC00000.
        uint32_t v;
        std::memcpy(&v, &f, 4);
        return U32(v);
    }
    // A counted string: 32-bit length, then the bytes.
    ByteBuilder& Str(const std::string& s)
    {
        // No terminator is written, so an empty string is four zero bytes and nothing else.
        U32(static_cast<uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
};

inline std::string NameOf(const PLib::Property& p)
{
    return p.GetName().str();
}

// An owner that logs its hooks as "owner:<hook>(<property>)" and can veto.
class LoggingOwner : public PLib::PropertyOwner
{
public:
    LoggingOwner(const CString& name, Log* log) : PropertyOwner(name), log_(log) {}

    bool ValidateChange(const PLib::Property& p, const void*, const void*,
                        PLib::PropertyError& error) override
    {
        Add("validate", p);
        // Depends on the text alone: with veto false the hook records a message and still returns
        // true. The text goes in as an argument, so a percent sign in it is not read as a format.
        if (vetoMessage)
            error.RecordFor(p, "%s", vetoMessage);
        return !veto;
    }
    void OnBeginChange(const PLib::Property& p, const void*) override { Add("begin", p); }
    void OnChange(const PLib::Property& p) override { Add("change", p); }
    void OnCancelChange(const PLib::Property& p) override { Add("cancel", p); }
    void OnFlagsChange(const PLib::Property& p, uint32_t old) override
    {
        // Writes the old flags in decimal, so 0x9 is logged as flags9.
        Add("flags" + std::to_string(old), p);
    }

    bool veto = false;
    const char* vetoMessage = nullptr;

private:
    void Add(const std::string& what, const PLib::Property& p)
    {
        // A null log turns recording off; the hooks still answer.
        if (log_)
            log_->push_back("owner:" + what + "(" + NameOf(p) + ")");
    }
    Log* log_;
};

// An observer that logs every notification as "<tag>:<event>(<detail>)".
// `during` runs inside every notification, for tests that change observer
// lists while being notified.
class LoggingObserver : public PLib::PropertyOwnerObserver
{
public:
    LoggingObserver(std::string tag, Log* log) : tag_(std::move(tag)), log_(log) {}

    // Logs the owner's name as it is when the call arrives, so name(Smoke) also shows that the new
    // name was stored before observers were told.
    void OnNameChange(PLib::PropertyOwner* o) override { Add("name", o->GetName().str()); }
    void OnPropertyAdded(PLib::PropertyOwner*, PLib::Property* p) override
    {
        Add("added", NameOf(*p));
    }
    void OnPropertyRemoved(PLib::PropertyOwner*, PLib::Property* p) override
    {
        Add("removed", NameOf(*p));
    }
    bool ValidateChange(PLib::PropertyOwner*, const PLib::Property& p, const void*, const void*,
                        PLib::PropertyError& error) override
    {
        // The during callback runs inside this Add, before veto and vetoMessage are read, so it
        // can still change the answer.
        Add("validate", NameOf(p));
        if (vetoMessage)
            error.RecordFor(p, "%s", vetoMessage);
        return !veto;
    }
    void OnBeginChange(PLib::PropertyOwner*, const PLib::Property& p, const void*) override
    {
        Add("begin", NameOf(p));
    }
    void OnChange(PLib::PropertyOwner*, const PLib::Property& p) override
    {
        Add("change", NameOf(p));
    }
    void OnCancelChange(PLib::PropertyOwner*, const PLib::Property& p) override
    {
        Add("cancel", NameOf(p));
    }
    void OnFlagsChange(PLib::PropertyOwner*, const PLib::Property& p, uint32_t old) override
    {
        Add("flags" + std::to_string(old), NameOf(p));
    }
    void OnShutdown(PLib::PropertyOwner* o) override { Add("shutdown", o->GetName().str()); }
    void OnChildAdded(PLib::PropertyOwner* o, PLib::PropertyOwner* c) override
    {
        // Parent first, child second: childAdded(P<C).
        Add("childAdded", o->GetName().str() + "<" + c->GetName().str());
    }
    void OnChildRemoved(PLib::PropertyOwner* o, PLib::PropertyOwner* c) override
    {
        Add("childRemoved", o->GetName().str() + "<" + c->GetName().str());
    }

    bool veto = false;
    const char* vetoMessage = nullptr;
    std::function<void()> during;

private:
    // The entry goes in before during runs, so events it sets off appear after the one that caused
    // them. If they reach this observer again, during is called from inside itself, and the
    // callback has to stop that recursion.
    void Add(const std::string& what, const std::string& detail)
    {
        if (log_)
            log_->push_back(tag_ + ":" + what + "(" + detail + ")");
        if (during)
            during();
    }
    std::string tag_;
    Log* log_;
};

// An owner with one property of every scalar type.
struct ScalarOwner : PLib::PropertyOwner
{
    // Names and values pair up by index, and both lengths must match the count of 3 passed in the
    // constructor.
    static constexpr const char* modeNames[] = {"Off", "Loop", "Once"};
    static constexpr uint32_t modeValues[] = {0, 1, 2};
    static constexpr const char* maskNames[] = {"X", "Y", "Z"};
    static constexpr uint32_t maskValues[] = {1, 2, 4};

    // The properties get pointers to the members below, so a test can set a field directly and
    // stream it without SetValue. The order of these calls is the order in the written record.
    explicit ScalarOwner(const CString& name) : PropertyOwner(name)
    {
        AddProperty(new PLib::PropertyBool("On", &on, 0), "Look");
        AddProperty(new PLib::PropertyFloat("Size", &size, 0, 0.0f, 100.0f), "Look");
        AddProperty(new PLib::PropertyInt("Count", &count, 0, -10, 10), "Look");
        AddProperty(new PLib::PropertyCString("Label", &label, 0), "Look");
        AddProperty(new PLib::PropertyEnum("Mode", &mode, 0, 3, modeNames, modeValues), "Look");
        AddProperty(new PLib::PropertyBitFlag("Mask", &mask, 0, 3, maskNames, maskValues), "Look");
        AddProperty(new PLib::PropertyFileName("File", &file, 0, "TGA files (*.tga)|*.tga||"),
                    "Files");
        AddProperty(new PLib::PropertyRelativeFileName("Tex", &tex, 0), "Files");
    }

    bool on = false;
    float size = 0.0f;
    int32_t count = 0;
    CString label;
    uint32_t mode = 0;
    uint32_t mask = 0;
    CString file;
    PLib::RelativeFileName tex;
};

} // namespace PropertyTest
