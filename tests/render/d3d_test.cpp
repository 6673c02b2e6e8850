/*
 * Checks how D3D picks adapters, devices, modes and depth formats, and how it starts, resizes,
 * fails and shuts down, without real graphics hardware. A test describes a machine as a script and
 * installs it as the source factory; Create then enumerates that script, and Init makes a
 * recording device from the chosen entry. Results are read from the adapter records, from the
 * source's log of create calls and from the recorded messages. Install has to come before Create,
 * and Create before an Init that is meant to succeed.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/testing/recording_device.h"
#include "platform/gfx/testing/scripted_source.h"
#include "platform/message_box.h"
#include "render/d3d.h"

using namespace Flarion;
using Gfx::DeviceType;
using Gfx::DisplayMode;
using Gfx::Format;
using Gfx::ScriptedSource;

namespace
{

constexpr Format X8 = Format::X8R8G8B8;
constexpr Format R565 = Format::R5G6B5;

// Opens up protected parts of D3D, so that tests can call the depth format search and the message
// display directly and change the settings that Create reads.
class TestD3D : public D3D
{
public:
    using D3D::DisplayErrorMsg;
    using D3D::FindDepthStencilFormat;
    // Call this before Create if the modes are to follow it, since enumeration stores a depth
    // format in each mode. A later call affects just direct searches.
    void SetMinimumBits(uint32_t depth, uint32_t stencil)
    {
        minDepthBits_ = depth;
        minStencilBits_ = stencil;
    }
    // With false, Create also accepts a device that offers no depth format at all.
    void SetUseDepthBuffer(bool use) { useDepthBuffer_ = use; }
    // Looks up the current adapter and device at the time of the call. A failed Init can switch to
    // another device, so call it again afterwards and do not keep the reference.
    const D3DDeviceInfo& CurrentDevice() const
    {
        const D3DAdapterInfo& a = GetAdapter(GetCurrentAdapter());
        return a.devices[a.currentDevice];
    }
};

// Counts the requests to close, so that a test can tell fatal messages from the others.
class FakeWindow : public Gfx::Window
{
public:
    void RequestClose() override { ++closes; }
    int closes = 0;
};

// The desktop mode is separate from the list of modes and need not appear in it. Its format
// decides which devices can render in a window, so the X8 default matters to the tests on device
// choice.
ScriptedSource::AdapterScript Adapter(std::vector<DisplayMode> modes,
                                      std::vector<ScriptedSource::DeviceScript> devices,
                                      DisplayMode desktop = {1024, 768, 60, X8})
{
    ScriptedSource::AdapterScript a;
    a.desktop = desktop;
    a.modes = std::move(modes);
    a.devices = std::move(devices);
    return a;
}

// Holds 640 by 480 in both formats, which makes the R565 one the default mode while the default
// desktop is X8. Tests can thus tell the desktop's format from the mode's.
std::vector<DisplayMode> CommonModes()
{
    return {{640, 480, 60, X8}, {800, 600, 60, X8}, {640, 480, 60, R565}};
}

// Supports the desktop format of Adapter and so passes as a windowed device. Tests change the caps
// or the create result on the returned copy.
ScriptedSource::DeviceScript Hal(std::vector<Format> depth = {Format::D16})
{
    return ScriptedSource::HalDevice({X8, R565}, std::move(depth));
}

ScriptedSource::DeviceScript Ref()
{
    return ScriptedSource::RefDevice({X8, R565}, {Format::D16});
}

// Builds the expected text from the same two functions that the messages are made of, so a
// comparison checks the code and the kind. The wording itself is checked in
// MessagesCarryTheirTextSuffixAndIcon.
std::string Message(Gfx::HResult code, uint32_t kind)
{
    return std::string(D3DErrorText(code)) + D3DMessageSuffix(kind);
}

class D3DTest : public testing::Test
{
protected:
    // May be called repeatedly within a test. The script is kept in the fixture because the
    // factory reads it later, when Create asks for a source.
    void Install(ScriptedSource::Script script)
    {
        script_ = std::move(script);
        // Scoped factories restore what they replaced: end the old one first.
        factory_.reset();
        // Each source gets its own copy of the script. Ownership passes to the caller, so source_
        // is a plain observer: it may be used just as long as the D3D object holds that source,
        // and it points to the latest one made.
        factory_ = std::make_unique<Gfx::ScopedSourceFactory>(
            [this]
            {
                ++sourcesMade_;
                auto s = std::make_unique<ScriptedSource>(script_);
                source_ = s.get();
                return s;
            });
    }
    void Install(std::vector<ScriptedSource::AdapterScript> adapters)
    {
        ScriptedSource::Script s;
        s.adapters = std::move(adapters);
        Install(std::move(s));
    }
    // The cast holds because scripted sources hand out recording devices. Before a successful Init
    // the result is null.
    Gfx::RecordingDevice* Device() const
    {
        return static_cast<Gfx::RecordingDevice*>(d3d_.GetD3DDevice());
    }

    // The order of these members matters. They are destroyed from the bottom up, so d3d_ goes
    // while its window, the factory and the sink still exist, and messages_ outlives the sink that
    // writes to it.
    Platform::MessageRecorder messages_;
    Platform::ScopedMessageSink sink_{messages_};
    ScriptedSource::Script script_;
    std::unique_ptr<Gfx::ScopedSourceFactory> factory_;
    ScriptedSource* source_ = nullptr;
    // Shows whether a call to Create went back to the factory.
    int sourcesMade_ = 0;
    FakeWindow window_;
    TestD3D d3d_;
};

TEST_F(D3DTest, EnumerationDropsSmallModesMergesRefreshRatesAndSorts)
{
    // Eight modes go in and five come out. 320 by 240 and 640 by 350 are too small, while 640 by
    // 400 is just large enough. The X8 modes of 640 by 480 at 60 and 75 Hz become one entry.
    std::vector<DisplayMode> modes = {
        {320, 240, 60, X8}, {640, 350, 70, X8}, {640, 400, 70, X8},    {640, 480, 60, X8},
        {640, 480, 75, X8}, {800, 600, 85, X8}, {1024, 768, 60, R565}, {640, 480, 60, R565}};
    Install({Adapter(modes, {Hal()})});
    ASSERT_EQ(d3d_.Create(), Gfx::kOk);
    EXPECT_TRUE(messages_.Messages().empty());
    ASSERT_EQ(d3d_.GetAdapterCount(), 1u);
    const D3DAdapterInfo& a = d3d_.GetAdapter(0);
    EXPECT_STREQ(a.identifier.description, "");
    EXPECT_EQ(a.desktopDisplayMode, (DisplayMode{1024, 768, 60, X8}));
    ASSERT_EQ(a.deviceCount, 1u);
    const D3DDeviceInfo& d = a.devices[0];
    EXPECT_EQ(d.deviceType, DeviceType::Hal);
    EXPECT_STREQ(d.description, "HAL");
    EXPECT_TRUE(d.canDoWindowed);
    EXPECT_TRUE(d.windowed);
    EXPECT_TRUE(d3d_.IsWindowed());

    struct Expected
    {
        uint32_t w, h;
        Format f;
    };
    // Higher format codes first, then by width and height.
    const Expected expected[] = {
        {640, 480, R565}, {1024, 768, R565}, {640, 400, X8}, {640, 480, X8}, {800, 600, X8}};
    // This must stop the test on a mismatch, because the loop below indexes expected by modeCount
    // and would run past its end.
    ASSERT_EQ(d.modeCount, std::size(expected));
    for (uint32_t i = 0; i < d.modeCount; ++i)
    {
        EXPECT_EQ(d.modes[i].width, expected[i].w) << i;
        EXPECT_EQ(d.modes[i].height, expected[i].h) << i;
        EXPECT_EQ(d.modes[i].format, expected[i].f) << i;
        EXPECT_EQ(d.modes[i].behavior, Gfx::Create::HardwareVertexProcessing);
        EXPECT_EQ(d.modes[i].depthStencilFormat, Format::D16);
    }
    // The default mode, 640 by 480 in R565, happens to be the first after sorting. The next test
    // covers lists where the default lies elsewhere.
    EXPECT_EQ(d.currentMode, 0u);
}

TEST_F(D3DTest, TheDefaultModeIs640By480PreferablyIn16Bits)
{
    const Format X4 = Format::X4R4G4B4;
    struct Case
    {
        const char* what;
        std::vector<DisplayMode> modes;
        uint32_t width, height;
        Format format;
    };
    // X4 also has 16 bits but gets no preference: X8 wins over it, and R565 wins over both. In the
    // last row "first" means first after sorting, so 800 by 600 is chosen although 1024 by 768 is
    // listed before it.
    const Case cases[] = {
        {"32 and 16 bits", {{640, 480, 60, X8}, {640, 480, 60, R565}}, 640, 480, R565},
        {"32 bits only", {{800, 600, 60, X8}, {640, 480, 60, X8}}, 640, 480, X8},
        {"the last of several", {{640, 480, 60, X4}, {640, 480, 60, X8}}, 640, 480, X8},
        {"the first 16-bit one",
         {{640, 480, 60, X4}, {640, 480, 60, R565}, {640, 480, 60, X8}},
         640,
         480,
         R565},
        {"none: the first", {{1024, 768, 60, X8}, {800, 600, 60, X8}}, 800, 600, X8},
    };
    for (const Case& c : cases)
    {
        // Each case needs a new object, since a second Create on the same one keeps the source it
        // already has.
        TestD3D d3d;
        Install({Adapter(c.modes, {ScriptedSource::HalDevice({X8, R565, X4}, {Format::D16})})});
        ASSERT_EQ(d3d.Create(), Gfx::kOk) << c.what;
        const D3DDeviceInfo& d = d3d.CurrentDevice();
        const D3DModeInfo& m = d.modes[d.currentMode];
        EXPECT_EQ(m.width, c.width) << c.what;
        EXPECT_EQ(m.height, c.height) << c.what;
        EXPECT_EQ(m.format, c.format) << c.what;
    }
}

TEST_F(D3DTest, DepthFormatIsTheFirstThatTheMinimumsAllow)
{
    struct Case
    {
        std::vector<Format> available;
        uint32_t depth, stencil;
        Format expected; // Unknown: none qualifies
    };
    // D15S1 has 15 depth bits, so it fails a minimum of 16, which lets D24S8 through, and passes
    // one of 15. In the row asking for 24 and 4 bits, both D24X4S4 and D24S8 qualify, and D24S8
    // wins although it is listed later: the search has its own order of preference and ignores the
    // order in which a device lists its formats.
    const Case cases[] = {
        {{Format::D16, Format::D15S1}, 16, 0, Format::D16},
        {{Format::D15S1, Format::D24S8}, 16, 0, Format::D24S8},
        {{Format::D15S1, Format::D24S8}, 15, 0, Format::D15S1},
        {{Format::D24X8, Format::D32}, 16, 0, Format::D24X8},
        {{Format::D32}, 16, 0, Format::D32},
        {{Format::D16, Format::D15S1}, 0, 1, Format::D15S1},
        {{Format::D16, Format::D24X4S4, Format::D24S8}, 24, 4, Format::D24S8},
        {{Format::D16, Format::D15S1}, 17, 0, Format::Unknown},
        {{}, 0, 0, Format::Unknown},
    };
    for (const Case& c : cases)
    {
        TestD3D d3d;
        // Without this, Create would fail on the row that has no depth format, before the search
        // could be tested.
        d3d.SetUseDepthBuffer(false);
        Install({Adapter(CommonModes(), {ScriptedSource::HalDevice({X8, R565}, c.available)})});
        ASSERT_EQ(d3d.Create(), Gfx::kOk);
        // Set after Create, so that nothing but the direct search below depends on these minimums.
        d3d.SetMinimumBits(c.depth, c.stencil);
        // Starts as Unknown, so a search that fails must not leave a rejected format here.
        Format found = Format::Unknown;
        EXPECT_EQ(d3d.FindDepthStencilFormat(0, DeviceType::Hal, X8, &found),
                  c.expected != Format::Unknown);
        EXPECT_EQ(found, c.expected);
    }
}

TEST_F(D3DTest, WithoutD16TheModesGetTheNextDepthFormatTheMinimumsAllow)
{
    // D15S1 has one bit less than the 16 asked for by default.
    struct Case
    {
        uint32_t minimumDepth;
        Format expected;
    };
    for (const Case& c : {Case{15, Format::D15S1}, Case{16, Format::D24S8}})
    {
        TestD3D d3d;
        // Has to precede Create, which fills in the depth format of the modes.
        d3d.SetMinimumBits(c.minimumDepth, 0);
        Install({Adapter(CommonModes(), {Hal({Format::D15S1, Format::D24S8})})});
        ASSERT_EQ(d3d.Create(), Gfx::kOk);
        const D3DDeviceInfo& d = d3d.CurrentDevice();
        // With no modes the loop below would pass without checking anything.
        ASSERT_GT(d.modeCount, 0u);
        for (uint32_t i = 0; i < d.modeCount; ++i)
            EXPECT_EQ(d.modes[i].depthStencilFormat, c.expected);
    }
}

TEST_F(D3DTest, ChoosingTheReferenceDeviceWarnsWhyTheHardwareWasNot)
{
    // Replaces caps2 as a whole, so passing 0 takes away the ability to render in a window.
    auto hal = [](std::vector<Format> formats, std::vector<Format> depth, uint32_t caps2)
    {
        ScriptedSource::DeviceScript d =
            ScriptedSource::HalDevice(std::move(formats), std::move(depth));
        d.caps.caps2 = caps2;
        return d;
    };
    const uint32_t windowed = Gfx::Caps2::CanRenderWindowed;
    ScriptedSource::DeviceScript noDepthOnDesktop = hal({X8, R565}, {Format::D16}, windowed);
    // The device still has D16 with R565 and so keeps usable modes, but it cannot offer depth on
    // the X8 desktop. This separates the last case from the one where no mode is usable.
    noDepthOnDesktop.formatsWithoutDepth = {X8};
    struct Case
    {
        const char* what;
        std::vector<ScriptedSource::DeviceScript> devices;
        Gfx::HResult code;
    };
    // In each row the hardware gets one step further before it is ruled out: absent, no usable
    // mode, no windowed rendering, no desktop format, no depth in that format. The warning has to
    // name the step that failed. The desktop is X8 throughout, so a device with just R565 cannot
    // serve it.
    const Case cases[] = {
        {"no hardware device", {Ref()}, D3DError::NoHardwareDevice},
        {"hardware without usable modes",
         {hal({X8, R565}, {}, windowed), Ref()},
         D3DError::HalNotCompatible},
        {"hardware that cannot render windowed",
         {hal({X8, R565}, {Format::D16}, 0), Ref()},
         D3DError::NoWindowedHal},
        {"hardware without the desktop format",
         {hal({R565}, {Format::D16}, windowed), Ref()},
         D3DError::NoDesktopHal},
        {"hardware without depth in the desktop format",
         {noDepthOnDesktop, Ref()},
         D3DError::NoHalThisMode},
    };
    for (const Case& c : cases)
    {
        TestD3D d3d;
        // The recorder is shared by all cases, and the count below must cover one Create.
        messages_.Clear();
        Install({Adapter(CommonModes(), c.devices)});
        // Falling back to the reference device counts as success, so the message is the sole sign
        // of it.
        EXPECT_EQ(d3d.Create(), Gfx::kOk) << c.what;
        EXPECT_EQ(d3d.CurrentDevice().deviceType, DeviceType::Ref) << c.what;
        EXPECT_TRUE(d3d.IsWindowed());
        ASSERT_EQ(messages_.Messages().size(), 1u) << c.what;
        const auto& m = messages_.Messages()[0];
        EXPECT_EQ(m.text, Message(c.code, MsgSwitchedToRef)) << c.what;
        EXPECT_EQ(m.caption, "Window");
        EXPECT_EQ(m.style & Platform::kMsgIconMask, unsigned(Platform::MsgIconWarning));
    }
}

TEST_F(D3DTest, CreateFailuresAreShownAsFatalAndReleaseTheSource)
{
    auto noWindow = Hal();
    // There is no reference device in this script, so nothing is left to fall back on.
    noWindow.caps.caps2 = 0;
    struct Case
    {
        const char* what;
        bool factory;
        std::vector<ScriptedSource::AdapterScript> adapters;
        Gfx::HResult code;
    };
    // An adapter whose modes are all too small is dropped, and the result is the same code as for
    // no adapter at all, although both devices exist. In the last row the adapter is kept, and the
    // failure comes from choosing a device.
    const Case cases[] = {
        {"no rendering system", false, {}, D3DError::NoDirect3D},
        {"no adapter", true, {}, D3DError::NoCompatibleDevices},
        {"only small modes",
         true,
         {Adapter({{320, 200, 60, X8}}, {Hal(), Ref()})},
         D3DError::NoCompatibleDevices},
        {"nothing renders windowed",
         true,
         {Adapter(CommonModes(), {noWindow})},
         D3DError::NoWindowableDevices},
    };
    for (const Case& c : cases)
    {
        TestD3D d3d;
        messages_.Clear();
        // Takes away the previous case's factory, so that a row without one really runs without
        // one.
        factory_.reset();
        if (c.factory)
            Install(c.adapters);
        EXPECT_EQ(d3d.Create(), c.code) << c.what;
        // A failed Create must not hold on to the source, or a later Init would take the object
        // for a working one.
        EXPECT_EQ(d3d.GetD3D(), nullptr) << c.what;
        ASSERT_EQ(messages_.Messages().size(), 1u) << c.what;
        EXPECT_EQ(messages_.Messages()[0].text, Message(c.code, MsgFatal)) << c.what;
        EXPECT_EQ(messages_.Messages()[0].style & Platform::kMsgIconMask,
                  unsigned(Platform::MsgIconError));
    }
}

TEST_F(D3DTest, EnumerationStaysWithinItsCapacitiesAndCreateRunsOnce)
{
    std::vector<DisplayMode> many;
    // The widths run from 640 to 769, so no two modes merge and the capacity is what limits the
    // count.
    for (uint32_t i = 0; i < 130; ++i)
        many.push_back({640 + i, 480, 60, X8});
    std::vector<Format> formats;
    std::vector<DisplayMode> manyFormats;
    // Each of the 25 format codes comes with one mode of its own, so the number of modes kept
    // shows how many formats were kept.
    for (uint32_t i = 0; i < 25; ++i)
    {
        formats.push_back(static_cast<Format>(200 + i));
        manyFormats.push_back({800, 600, 60, formats.back()});
    }
    // The device needs the desktop's format to render in a window. No mode in manyFormats uses it,
    // so it takes up one place among the formats without adding a mode, hence the "minus one" in
    // the check below.
    formats.push_back(X8);
    std::vector<ScriptedSource::AdapterScript> adapters;
    adapters.push_back(Adapter(many, {Hal(), Ref()}));
    adapters.push_back(Adapter(manyFormats, {ScriptedSource::HalDevice(formats, {Format::D16})}));
    // With the two above this makes twelve adapters, more than are kept.
    for (int i = 0; i < 10; ++i)
        adapters.push_back(Adapter(CommonModes(), {Hal()}));
    Install(adapters);

    ASSERT_EQ(d3d_.Create(), Gfx::kOk);
    EXPECT_EQ(d3d_.GetAdapterCount(), kMaxAdapters);
    EXPECT_EQ(d3d_.GetAdapter(0).devices[0].modeCount, kMaxGatheredModes);
    EXPECT_EQ(d3d_.GetAdapter(0).deviceCount, 2u);
    // The desktop format and the first 19 others.
    EXPECT_EQ(d3d_.GetAdapter(1).devices[0].modeCount, kMaxFormats - 1);

    // A repeated Create reports success at once: it makes no new source and does not add the
    // adapters a second time.
    ASSERT_EQ(d3d_.Create(), Gfx::kOk);
    EXPECT_EQ(sourcesMade_, 1);
    EXPECT_EQ(d3d_.GetAdapterCount(), kMaxAdapters);
}

TEST_F(D3DTest, InitCreatesAWindowedDeviceAndItsManagers)
{
    // The desktop's size is in none of the modes, and its format differs from that of the default
    // R565 mode. The back buffer format checked below can therefore come from nothing but the
    // desktop.
    Install({Adapter(CommonModes(), {Hal()}, {1280, 800, 60, X8})});
    ASSERT_EQ(d3d_.Create(), Gfx::kOk);
    FakeWindow focus;
    // The first pass gives no focus window, and the device window then serves as one. The second
    // pass gives a separate one, which has to reach the source unchanged.
    for (Gfx::Window* f : {static_cast<Gfx::Window*>(nullptr), static_cast<Gfx::Window*>(&focus)})
    {
        ASSERT_EQ(d3d_.Init(&window_, 320, 200, f), Gfx::kOk);
        ASSERT_NE(d3d_.GetD3DDevice(), nullptr);
        const auto& call = source_->GetCreateCalls().back();
        EXPECT_EQ(call.adapter, 0u);
        EXPECT_EQ(call.type, DeviceType::Hal);
        EXPECT_EQ(call.focusWindow, f ? f : &window_);
        EXPECT_EQ(call.behaviourFlags, Gfx::Create::HardwareVertexProcessing);
        const Gfx::PresentParameters& p = d3d_.GetD3DPresent();
        // A windowed back buffer takes the size passed to Init and not that of the current mode,
        // which is 640 by 480.
        EXPECT_EQ(p.backBufferWidth, 320u);
        EXPECT_EQ(p.backBufferHeight, 200u);
        EXPECT_EQ(p.backBufferFormat, X8) << "the desktop's format";
        EXPECT_EQ(p.backBufferCount, 1u);
        EXPECT_TRUE(p.windowed);
        EXPECT_EQ(p.swapEffect, Gfx::SwapEffect::Discard);
        EXPECT_EQ(p.deviceWindow, &window_);
        EXPECT_TRUE(p.enableAutoDepthStencil);
        EXPECT_EQ(p.autoDepthStencilFormat, Format::D16);
        EXPECT_EQ(d3d_.GetBufferManager().GetD3D(), &d3d_);
        ASSERT_NE(d3d_.GetTextureManager(), nullptr);
        EXPECT_EQ(d3d_.GetTextureManager()->GetD3D(), &d3d_);
    }
    EXPECT_EQ(source_->GetCreateCalls().size(), 2u) << "the second Init replaced the first device";
}

TEST_F(D3DTest, DevicesAreCreatedOnTheSystemsNumberOfTheKeptAdapter)
{
    // The first adapter offers only small modes and is dropped: the record
    // at index 0 stands for system adapter 1, and its fall-back too.
    auto failing = Hal();
    failing.createResult = Gfx::kNotAvailable;
    // Index and ordinal differ here: record 0 has ordinal 1. Passing the index to the source would
    // create the device on the dropped adapter.
    Install({Adapter({{320, 240, 60, X8}}, {Hal()}, {320, 240, 60, X8}),
             Adapter(CommonModes(), {failing, Ref()})});
    ASSERT_EQ(d3d_.Create(), Gfx::kOk);
    ASSERT_EQ(d3d_.GetAdapterCount(), 1u);
    EXPECT_EQ(d3d_.GetAdapter(0).ordinal, 1u);
    // The first Init fails on the hardware and switches the record to the reference device; the
    // second one uses it. Both calls have to carry the ordinal.
    EXPECT_EQ(d3d_.Init(&window_, 100, 100, nullptr), Gfx::kNotAvailable);
    EXPECT_EQ(source_->GetCreateCalls().back().adapter, 1u);
    EXPECT_EQ(d3d_.Init(&window_, 100, 100, nullptr), Gfx::kOk);
    EXPECT_EQ(source_->GetCreateCalls().back().adapter, 1u);
    EXPECT_EQ(source_->GetCreateCalls().back().type, DeviceType::Ref);
}

TEST_F(D3DTest, AHardwareFailureFallsBackToTheReferenceDeviceOfTheFirstAdapter)
{
    auto failing = Hal();
    failing.createResult = Gfx::kNotAvailable;
    Install({Adapter(CommonModes(), {failing, Ref()})});
    ASSERT_EQ(d3d_.Create(), Gfx::kOk);
    // The hardware's error is returned even though a fall-back was found. Init only selects the
    // reference device and does not try it, so the caller has to call Init again.
    EXPECT_EQ(d3d_.Init(&window_, 100, 100, nullptr), Gfx::kNotAvailable);
    EXPECT_EQ(d3d_.GetD3DDevice(), nullptr);
    // Init shows no message for this failure; reporting it is left to the caller.
    EXPECT_TRUE(messages_.Messages().empty());
    EXPECT_EQ(d3d_.CurrentDevice().deviceType, DeviceType::Ref);
    EXPECT_EQ(d3d_.Init(&window_, 100, 100, nullptr), Gfx::kOk);
    EXPECT_EQ(source_->GetCreateCalls().back().type, DeviceType::Ref);
    EXPECT_NE(d3d_.GetD3DDevice(), nullptr);
}

TEST_F(D3DTest, AHardwareFailureWithoutAReferenceDeviceChangesNothing)
{
    auto failing = Hal();
    failing.createResult = Gfx::kOutOfVideoMemory;
    // This adapter does have a reference device, but the fall-back looks at the first adapter
    // alone and must not move to this one.
    auto second = Adapter(CommonModes(), {Hal(), Ref()});
    Install({Adapter(CommonModes(), {failing}), second});
    ASSERT_EQ(d3d_.Create(), Gfx::kOk);
    // The second attempt shows that the failed one left the selection alone: the same hardware
    // device is tried again.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        EXPECT_EQ(d3d_.Init(&window_, 100, 100, nullptr), Gfx::kOutOfVideoMemory);
        EXPECT_EQ(d3d_.GetCurrentAdapter(), 0u);
        EXPECT_EQ(d3d_.GetAdapter(0).currentDevice, 0u);
        EXPECT_TRUE(d3d_.IsWindowed());
        EXPECT_EQ(source_->GetCreateCalls().back().type, DeviceType::Hal);
        // The managers exist after every Init; a repeated one replaces them.
        EXPECT_EQ(d3d_.GetBufferManager().GetD3D(), &d3d_);
    }
}

TEST_F(D3DTest, InitWithoutARenderingSystemTouchesNothing)
{
    // Create was not called, so there is no source to make a device from.
    EXPECT_EQ(d3d_.Init(&window_, 10, 10, nullptr), Gfx::kInvalidCall);
    EXPECT_EQ(d3d_.GetD3DDevice(), nullptr);
    // The managers are made even when Init fails, so this pointer is not a sign that a device
    // exists.
    EXPECT_NE(d3d_.GetTextureManager(), nullptr);
    EXPECT_EQ(d3d_.Resize(&window_, 10, 10), Gfx::kInvalidCall);
}

TEST_F(D3DTest, AReducedReferenceDeviceWarnsAndStillStarts)
{
    auto ref = Ref();
    ref.caps.primitiveMiscCaps |= Gfx::PrimitiveMiscCaps::NullReference;
    // As the sole device, the reference device is chosen by Create, which already warns about it.
    // The messages are cleared below so that just the one from Init is counted.
    Install({Adapter(CommonModes(), {ref})});
    ASSERT_EQ(d3d_.Create(), Gfx::kOk);
    messages_.Clear();
    EXPECT_EQ(d3d_.Init(&window_, 10, 10, nullptr), Gfx::kOk);
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, Message(D3DError::NullRefDevice, MsgWarning));
    EXPECT_NE(d3d_.GetD3DDevice(), nullptr);
    // This message is a warning, and warnings do not close the window.
    EXPECT_EQ(window_.closes, 0);
}

TEST_F(D3DTest, ResizeResetsTheBackBufferToAtLeastOnePixel)
{
    Install({Adapter(CommonModes(), {Hal()})});
    ASSERT_EQ(d3d_.Create(), Gfx::kOk);
    // Resize needs a device to reset; a source alone is not enough.
    EXPECT_EQ(d3d_.Resize(&window_, 100, 100), Gfx::kInvalidCall) << "before Init";
    ASSERT_EQ(d3d_.Init(&window_, 64, 48, nullptr), Gfx::kOk);
    EXPECT_EQ(d3d_.Resize(nullptr, 100, 100), Gfx::kInvalidCall);
    struct Case
    {
        int w, h;
        uint32_t expectW, expectH;
    };
    // Width and height are raised to 1 independently: -5 by 7 becomes 1 by 7.
    for (const Case& c : {Case{0, 0, 1, 1}, Case{300, 200, 300, 200}, Case{-5, 7, 1, 7}})
    {
        EXPECT_EQ(d3d_.Resize(&window_, c.w, c.h), Gfx::kOk);
        EXPECT_EQ(Device()->GetPresentParameters().backBufferWidth, c.expectW);
        EXPECT_EQ(Device()->GetPresentParameters().backBufferHeight, c.expectH);
        // The stored parameters have to follow the device, since later code reads the size from
        // them.
        EXPECT_EQ(d3d_.GetD3DPresent().backBufferWidth, c.expectW);
    }
    // A failed reset comes back to the caller as the device's own code, with no message shown.
    Device()->FailNext(Gfx::RecordingDevice::FailPoint::Reset, Gfx::kDeviceLost);
    EXPECT_EQ(d3d_.Resize(&window_, 10, 10), Gfx::kDeviceLost);
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(D3DTest, KillReleasesEverythingAndCanBeRepeated)
{
    Install({Adapter(CommonModes(), {Hal()})});
    ASSERT_EQ(d3d_.Create(), Gfx::kOk);
    ASSERT_EQ(d3d_.Init(&window_, 64, 48, nullptr), Gfx::kOk);
    d3d_.Kill();
    EXPECT_EQ(d3d_.GetD3D(), nullptr);
    EXPECT_EQ(d3d_.GetD3DDevice(), nullptr);
    EXPECT_EQ(d3d_.GetTextureManager(), nullptr);
    // The second Kill finds nothing left to release and must cope with the null pointers.
    d3d_.Kill();
    // After Kill, Create starts afresh with a second source. The count of 1 shows that the adapter
    // list is rebuilt and not added to.
    ASSERT_EQ(d3d_.Create(), Gfx::kOk);
    EXPECT_EQ(sourcesMade_, 2);
    EXPECT_EQ(d3d_.GetAdapterCount(), 1u);
}

TEST_F(D3DTest, MessagesCarryTheirTextSuffixAndIcon)
{
    struct Case
    {
        Gfx::HResult code;
        const char* start;
    };
    // The last row has no text of its own and gets the generic one.
    const Case cases[] = {
        {D3DError::NonZeroRefCount, "A D3D object has a non-zero reference\ncount"},
        {D3DError::MediaNotFound, "Could not load required media."},
        {D3DError::ResizeFailed, "Could not reset the Direct3D device."},
        {Gfx::kOutOfMemory, "Not enough memory."},
        {Gfx::kOutOfVideoMemory, "Not enough video memory."},
        {Gfx::kInvalidCall, "Generic application error. Enable\ndebug output"},
    };
    for (const Case& c : cases)
    {
        for (uint32_t kind : {0u, 1u, 2u})
        {
            messages_.Clear();
            EXPECT_EQ(d3d_.DisplayErrorMsg(c.code, kind), c.code);
            ASSERT_EQ(messages_.Messages().size(), 1u);
            const std::string text = messages_.Messages()[0].text.str();
            // Searching backwards from position 0 can match just at the start, so this is a test
            // for a prefix.
            EXPECT_EQ(text.rfind(c.start, 0), 0u) << text;
            EXPECT_EQ(text, Message(c.code, kind));
            EXPECT_LE(text.size(), 511u);
        }
    }
    // Spelled out in full, because the checks above build both sides from the same functions.
    EXPECT_EQ(Message(D3DError::MediaNotFound, MsgFatal),
              "Could not load required media.\n\nThis sample will now exit.");

    // A fatal message closes the device window once one is known.
    EXPECT_EQ(window_.closes, 0);
    // Nothing was created, so this Init fails, yet it still records the window. That is enough for
    // a fatal message to reach it.
    d3d_.Init(&window_, 1, 1, nullptr);
    d3d_.DisplayErrorMsg(D3DError::MediaNotFound, MsgWarning);
    d3d_.DisplayErrorMsg(D3DError::MediaNotFound, MsgSwitchedToRef);
    EXPECT_EQ(window_.closes, 0);
    d3d_.DisplayErrorMsg(D3DError::MediaNotFound, MsgFatal);
    EXPECT_EQ(window_.closes, 1);
}

} // namespace
