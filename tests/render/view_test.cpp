/*
 * Checks that a view's setters, its Update call and its matrices agree on one camera model, in
 * which the camera looks down −z and depth runs from 0 to 1. Setters store values and mark the
 * view as modified; Update then rebuilds the projection and, when given a device, also programs
 * the frame on it. Several tests push known camera-space points through a finished matrix and
 * compare where they land, and the last one reads the call log of a recording device.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "foundation/math/matrix.h"
#include "platform/gfx/testing/recording_device.h"
#include "render/screen_metrics.h"
#include "render/view.h"
#include "tests/support/math_expect.h"

using Flarion::View;
using TestSupport::Near;
using Mode = View::ProjectionMode;

namespace
{

// Normalised device coordinates of a camera-space point: x and y from −1 to
// 1 across the region (y up), z the depth.
Vector3 Project(const Matrix4& projection, const Vector3& p)
{
    // The point is a row vector on the left, so matrix row 2 acts on z and row 3 holds any
    // translation. A w of 0 has no finite result, so the perspective tests keep their points at
    // the near plane or beyond it.
    const Vector4 c = Vector4{p.x, p.y, p.z, 1.0f} * projection;
    return {c.x / c.w, c.y / c.w, c.z / c.w};
}

// Exposes the perspective builder for its centre and flip arguments.
class OpenView : public View
{
public:
    using View::CalcProjMatrix;
};

TEST(View, ANewViewIsAnOrthographicUnitRegion)
{
    View view;
    EXPECT_EQ(view.GetTop(), 0.0f);
    EXPECT_EQ(view.GetLeft(), 0.0f);
    EXPECT_EQ(view.GetWidth(), 1.0f);
    EXPECT_EQ(view.GetHeight(), 1.0f);
    EXPECT_EQ(view.GetNearClip(), 0.0f);
    EXPECT_EQ(view.GetFarClip(), 1.0f);
    EXPECT_EQ(view.GetFieldOfView(), 0.5235988f);
    // The default angle is 30 degrees, so the focal length is half the unit width over the tangent
    // of 15 degrees, about 1.866.
    EXPECT_NEAR(view.GetFocalLengthX(), 0.5 / std::tan(M_PI / 12), 1e-5);
    EXPECT_EQ(view.GetFocalLengthY(), view.GetFocalLengthX());
    EXPECT_EQ(view.GetOrthoHeight(), 2.0f);
    EXPECT_EQ(view.GetAspect(), 1.0f);
    EXPECT_EQ(view.GetProjectionMode(), Mode::Orthographic);
    EXPECT_TRUE(view.IsModified());
    EXPECT_EQ(view.GetClearColour(), Colour(0xFF000000u));
    EXPECT_EQ(view.GetClearDepth(), 1.0f);
    EXPECT_EQ(view.GetClearStencil(), 0u);
    EXPECT_EQ(view.GetViewMatrix(), Matrix4::Identity);
    EXPECT_EQ(view.GetInverseViewMatrix(), Matrix4::Identity);
    // The projection stays at identity until Update runs, even though the parameters above are
    // already set.
    EXPECT_EQ(view.GetProjectionMatrix(), Matrix4::Identity);

    // Height 2, aspect 1, depth 0 to 1 in front of the camera.
    view.Update();
    EXPECT_FALSE(view.IsModified());
    EXPECT_TRUE(Near(Project(view.GetProjectionMatrix(), {1, 1, 0}), {1, 1, 0}));
    // Identity would leave this depth at −1, so the point also shows that Update built a real
    // projection.
    EXPECT_TRUE(Near(Project(view.GetProjectionMatrix(), {-1, -1, -1}), {-1, -1, 1}));
}

TEST(View, PerspectiveMapsTheFrustumOntoTheRegion)
{
    struct Case
    {
        float width, height, fov, nearClip, farClip;
    };
    const std::vector<Case> cases = {
        {800, 600, 0.5235988f, 0.3f, 10000},
        {1920, 1080, 1.2f, 1, 100},
        {300, 700, 0.9f, 0.5f, 50},
        {1, 1, 2.0f, 0.1f, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", fov " << c.fov);
        View view;
        view.SetViewRegion(0, 0, c.width, c.height);
        view.SetPerspective(c.fov, c.width / c.height, c.nearClip, c.farClip);
        EXPECT_EQ(view.GetProjectionMode(), Mode::Perspective);
        EXPECT_EQ(view.GetAspect(), c.width / c.height);
        const double tanHalf = std::tan(c.fov / 2.0);
        // Focal lengths are in pixels: half the region's width over the tangent of half the angle.
        // The first case gives 400 / 0.26795, about 1492.8.
        EXPECT_NEAR(view.GetFocalLengthX(), c.width / 2.0 / tanHalf, 1e-3);
        // Square pixels: both focal lengths agree exactly.
        EXPECT_EQ(view.GetFocalLengthY(), view.GetFocalLengthX());
        ASSERT_TRUE(view.IsModified());
        view.Update();
        EXPECT_FALSE(view.IsModified());
        const Matrix4& p = view.GetProjectionMatrix();

        // The horizontal field of view spans the width, the vertical one
        // follows from the region's proportions, depth runs 0 to 1.
        const float d = (c.nearClip + c.farClip) / 2;
        // Half the frustum's width and height at distance d. For the 300 x 700 case d is 25.25, x
        // about 12.2 and y about 28.5, so the tall region sees further vertically than
        // horizontally.
        const float x = static_cast<float>(tanHalf) * d;
        const float y = x * c.height / c.width;
        // The expected depth is taken from the point on the axis at the same distance, because
        // depth must depend on z alone. The values at both ends are pinned separately below.
        EXPECT_TRUE(Near(Project(p, {x, 0, -d}), {1, 0, Project(p, {0, 0, -d}).z}, 1e-4f));
        EXPECT_TRUE(Near(Project(p, {-x, -y, -d}), {-1, -1, Project(p, {0, 0, -d}).z}, 1e-4f));
        EXPECT_NEAR(Project(p, {0, 0, -c.nearClip}).z, 0.0, 1e-5);
        EXPECT_NEAR(Project(p, {0, 0, -c.farClip}).z, 1.0, 1e-5);
    }
}

TEST(View, RegionsBelowOnePixelCountAsOne)
{
    View view;
    // The arguments are top, left, width, height. Only the size is raised to 1; the position is
    // kept as given.
    view.SetViewRegion(5, 6, 0, -3);
    EXPECT_EQ(view.GetTop(), 5.0f);
    EXPECT_EQ(view.GetLeft(), 6.0f);
    EXPECT_EQ(view.GetWidth(), 1.0f);
    EXPECT_EQ(view.GetHeight(), 1.0f);
    // With the raw sizes this aspect would be 0 / −3; the raised ones give 1.
    view.SetPerspective(0.5235988f, view.GetWidth() / view.GetHeight(), 0.3f, 100);
    view.Update();
    for (float v : view.GetProjectionMatrix().m)
        EXPECT_TRUE(std::isfinite(v));
}

TEST(View, OrthographicAndScreenOrtho)
{
    View view;
    // The arguments are height, aspect, near and far, so the half extents are 2 vertically and 4
    // horizontally.
    view.SetOrtho(4, 2, 1, 11);
    EXPECT_EQ(view.GetProjectionMode(), Mode::Orthographic);
    view.Update();
    const Matrix4& p = view.GetProjectionMatrix();
    // Height 4 by width 8, depth from 1 to 11 in front.
    EXPECT_TRUE(Near(Project(p, {4, 2, -1}), {1, 1, 0}));
    EXPECT_TRUE(Near(Project(p, {-4, -2, -11}), {-1, -1, 1}));
    // Orthographic depth is linear: (6 − 1) / (11 − 1) is 0.5. A perspective projection would put
    // this midpoint deeper.
    EXPECT_TRUE(Near(Project(p, {0, 0, -6}), {0, 0, 0.5f}));

    view.SetViewRegion(0, 0, 800, 600);
    view.SetScreenOrtho(0, 1);
    EXPECT_EQ(view.GetOrthoHeight(), 600.0f);
    // SetScreenOrtho takes its height from the region but keeps the aspect of 2 from SetOrtho, not
    // 800 / 600.
    EXPECT_EQ(view.GetAspect(), 2.0f);
    EXPECT_EQ(view.GetNearClip(), 0.0f);
    EXPECT_EQ(view.GetFarClip(), 1.0f);
    EXPECT_TRUE(view.IsModified());
}

TEST(View, CentreAndFlipOfThePerspectiveBuilder)
{
    Matrix4 plain;
    Matrix4 flipped;
    Matrix4 offCentre;
    // A region of 200 by 100 with both focal lengths 150 and the centre at 100, 50, which is its
    // exact middle.
    OpenView::CalcProjMatrix(plain, 1, 10, 200, 100, 150, 150, 100, 50, false);
    OpenView::CalcProjMatrix(flipped, 1, 10, 200, 100, 150, 150, 100, 50, true);
    OpenView::CalcProjMatrix(offCentre, 1, 10, 200, 100, 150, 150, 150, 75, false);
    // Up is down when flipped; nothing else changes.
    EXPECT_TRUE(Near(Project(flipped, {1, 2, -5}), Project(plain, {1, -2, -5})));
    Matrix4 unflipped = flipped;
    // Undoing the sign of one element and comparing the whole matrix exactly proves that the flip
    // touched nothing else.
    unflipped(1, 1) = -unflipped(1, 1);
    EXPECT_EQ(unflipped, plain);
    // The centre shifts row 2 by its offset from the middle in half regions.
    EXPECT_FLOAT_EQ(offCentre(2, 0), 0.5f);
    // The centre moved by 50 of a half width of 100 and by 25 of a half height of 50, so both
    // offsets are 0.5. The scales below are focal length over half size: 150 / 100 and 150 / 50.
    EXPECT_FLOAT_EQ(offCentre(2, 1), 0.5f);
    EXPECT_FLOAT_EQ(plain(2, 0), 0.0f);
    EXPECT_FLOAT_EQ(plain(0, 0), 1.5f);
    EXPECT_FLOAT_EQ(plain(1, 1), 3.0f);
}

TEST(View, PixelShapeSetsTheVerticalFocalLength)
{
    struct Case
    {
        int screenWidth, screenHeight;
        double ratio;
    };
    // A desktop stretched over a 4:3 monitor: its pixels are as much taller
    // than wide as the desktop's proportions differ from 4:3.
    const std::vector<Case> cases = {
        {1024, 768, 1.0}, {1280, 1024, 1024.0 / 1280 * 4 / 3}, {1920, 1080, 0.75}, {0, 0, 4.0 / 3}};
    // The ratio is (height / width) * 4 / 3, about 1.067 for 1280 x 1024. A 0 x 0 screen is
    // expected to give 4 / 3, as equal sides would, and not the NaN of 0 / 0.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.screenWidth << " x " << c.screenHeight);
        // Declared before the view, which is handed a pointer to it, so the metrics outlive the
        // view.
        Flarion::FourByThreeMonitorMetrics metrics(c.screenWidth, c.screenHeight);
        View view;
        view.SetViewRegion(0, 0, 640, 480);
        view.SetPerspective(1.0f, 640.0f / 480, 1, 100);
        const float square = view.GetFocalLengthY();
        EXPECT_EQ(square, view.GetFocalLengthX());
        // Clears the modified mark, so that the check below can only pass if SetScreenMetrics sets
        // it again.
        view.Update();
        view.SetScreenMetrics(&metrics);
        EXPECT_TRUE(view.IsModified());
        EXPECT_NEAR(view.GetFocalLengthY() / view.GetFocalLengthX(), c.ratio, 1e-6);
        // Null metrics mean square pixels again, and the focal length must return to the same
        // float, not drift through repeated scaling.
        view.SetScreenMetrics(nullptr);
        EXPECT_EQ(view.GetFocalLengthY(), square);
    }
    // Here the metrics come before the region, so the later resize has to keep the pixel shape in
    // account.
    Flarion::SquarePixelMetrics square;
    View view;
    view.SetScreenMetrics(&square);
    view.SetViewRegion(0, 0, 1920, 1080);
    EXPECT_EQ(view.GetFocalLengthY(), view.GetFocalLengthX());
}

TEST(View, FrameSetUpProgramsTheDeviceInOrder)
{
    // D16 has no stencil bits, which is why the Clear expected at the end names only the colour
    // and depth flags.
    Gfx::PresentParameters params;
    params.backBufferWidth = 64;
    params.backBufferHeight = 32;
    params.backBufferFormat = Gfx::Format::X8R8G8B8;
    params.windowed = true;
    params.enableAutoDepthStencil = true;
    params.autoDepthStencilFormat = Gfx::Format::D16;
    Gfx::RecordingDevice device(params);

    View view;
    // Viewport values are cut to whole pixels, not rounded: top 2.9 becomes y 2, left 1.5 becomes
    // x 1, and 40.7 by 20.2 becomes 40 by 20.
    view.SetViewRegion(2.9f, 1.5f, 40.7f, 20.2f);
    view.SetPerspective(1.0f, 2.0f, 0.5f, 20);
    const Matrix4 viewMatrix = Matrix4Translation({1, 2, 3}) * Matrix4RotationZ(0.5f);
    view.SetViewMatrix(viewMatrix);
    // The inverse follows SetViewMatrix at once, without waiting for Update.
    EXPECT_TRUE(Near(view.GetInverseViewMatrix() * viewMatrix, Matrix4::Identity));
    view.SetClearColour(Colour(0xFF336699u));
    view.SetClearDepth(0.75f);
    view.SetClearStencil(3);
    // Drops whatever was logged earlier, so the count and positions below belong to Update alone.
    device.ClearLog();
    view.Update(&device);
    EXPECT_FALSE(view.IsModified());

    using Call = Gfx::RecordingDevice::Call;
    const auto& log = device.GetLog();
    // Fatal on failure, because the checks below index four entries.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].call, Call::SetViewport);
    EXPECT_EQ((std::vector<uint32_t>(log[0].args, log[0].args + 4)),
              (std::vector<uint32_t>{1, 2, 40, 20}));
    EXPECT_EQ(log[0].floats[0], 0.0f);
    EXPECT_EQ(log[0].floats[1], 1.0f);
    EXPECT_EQ(log[1].call, Call::SetTransform);
    EXPECT_EQ(log[1].args[0], static_cast<uint32_t>(Gfx::TransformState::Projection));
    EXPECT_EQ(log[1].matrix, Gfx::Matrix::FromFloats(view.GetProjectionMatrix().m));
    EXPECT_EQ(log[2].call, Call::SetTransform);
    EXPECT_EQ(log[2].args[0], static_cast<uint32_t>(Gfx::TransformState::View));
    EXPECT_EQ(log[2].matrix, Gfx::Matrix::FromFloats(viewMatrix.m));
    EXPECT_EQ(log[3].call, Call::Clear);
    EXPECT_EQ(log[3].result, Gfx::kOk);
    // The stencil value 3 is still passed along, although the flags do not ask for a stencil
    // clear.
    EXPECT_EQ((std::vector<uint32_t>(log[3].args, log[3].args + 4)),
              (std::vector<uint32_t>{0, Gfx::ClearFlags::Target | Gfx::ClearFlags::ZBuffer,
                                     0xFF336699u, 3}));
    EXPECT_EQ(log[3].floats[0], 0.75f);

    // Without a device only the projection is brought up to date.
    view.SetOrtho(2, 1, 0, 1);
    view.Update(nullptr);
    EXPECT_FALSE(view.IsModified());
}

} // namespace
