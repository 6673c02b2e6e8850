// A new document's camera, and opening and saving the way the editor's
// document does, on real files.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "persistence/document/abc_load.h"
#include "persistence/document/abc_save.h"
#include "render/camera.h"
#include "runtime/effects/flarion_system.h"
#include "runtime/facade/flarx.h"
#include "runtime/scene/scene_document.h"
#include "tests/support/child_process.h"
#include "tests/support/math_expect.h"
#include "tests/support/temp_folder.h"

namespace
{

// Gives each test a fresh facade, published through flarxAPI, an empty scene and a temporary
// folder for the documents it writes and reads.
class SceneDocument : public ::testing::Test
{
protected:
    SceneDocument() { flarxAPI = &facade; }
    ~SceneDocument() override { flarxAPI = nullptr; }

    std::string Write(const std::string& name, const std::string& text)
    {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned. Binary mode keeps the line ends as they are written.
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    }

    Flarx facade;
    TestSupport::TempFolder folder;
    Flarion::FlarionSystem system{Flarion::kSceneName};
    Flarion::ABCLoad load;
};

TEST_F(SceneDocument, ANewDocumentsCameraLooksAtTheOriginFromBehindAndAbove)
{
    Flarion::Camera& camera = facade.GetCamera();
    // Moves and turns the camera first, so that a reset that left the position or the orientation
    // alone would be noticed.
    camera.SetPosition(Vector3{5, 5, 5});
    camera.RotateZ(1.0f);
    Flarion::ResetDocumentCamera(camera);
    EXPECT_EQ(camera.GetPosition(), (Vector3{0, -10, 2}));
    Vector3 forward;
    camera.GetForward(forward);
    // From (0, -10, 2) the origin lies along (0, 10, -2), whose length is √104 ≈ 10.198. The unit
    // forward vector is therefore about (0, 0.981, -0.196).
    const float length = std::sqrt(10.0f * 10.0f + 2.0f * 2.0f);
    EXPECT_TRUE(TestSupport::Near(forward, Vector3{0, 10 / length, -2 / length}, 1e-6f));
    Vector3 right;
    // A right vector of exactly +x shows that the camera is level: looking at the origin alone
    // would still allow a roll about the forward axis.
    camera.GetRight(right);
    EXPECT_TRUE(TestSupport::Near(right, Vector3{1, 0, 0}, 1e-6f));

    // The zoom is not part of the camera, so it is handed over separately and only travels in the
    // record. Applying the record to another camera restores position and orientation alone.
    const Flarion::CameraData record = Flarion::CameraRecord(camera, 7.5f);
    EXPECT_EQ(record.pos, camera.GetPosition());
    EXPECT_EQ(record.orient, camera.GetOrientation());
    EXPECT_EQ(record.zoom, 7.5f);
    Flarion::Camera other;
    Flarion::ApplyCameraRecord(record, other);
    EXPECT_EQ(other.GetPosition(), record.pos);
    EXPECT_EQ(other.GetOrientation(), record.orient);
}

TEST_F(SceneDocument, OpeningFollowsTheFilesCameraOrBringsTheNewDocumentsOne)
{
    // The orientation is already of unit length, 0.36 + 0.64 = 1, and the values differ from those
    // of a new document, so they can only have come from the file.
    const std::string withCamera =
        Write("camera.flarion", "FlarionDoc\n{\n  version \"1.0\"\n  Camera\n  {\n"
                                "    pos 1 2 3\n    orient 0 0 0.6 0.8\n    zoom 4.5\n  }\n}\n");
    const std::string without = Write("plain.flarion", "FlarionDoc\n{\n  version \"1.0\"\n}\n");
    float zoom = 0;
    ASSERT_TRUE(Flarion::LoadSceneDocument(facade, withCamera.c_str(), system, load, zoom));
    EXPECT_EQ(facade.GetCamera().GetPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(facade.GetCamera().GetOrientation(), (Quaternion{0, 0, 0.6f, 0.8f}));
    EXPECT_EQ(zoom, 4.5f);

    ASSERT_TRUE(Flarion::LoadSceneDocument(facade, without.c_str(), system, load, zoom));
    // The facade's camera still holds (1, 2, 3) from the load before. Comparing it with a freshly
    // reset camera shows that a file without a Camera block replaces the old view instead of
    // keeping it.
    Flarion::Camera reset;
    Flarion::ResetDocumentCamera(reset);
    EXPECT_EQ(facade.GetCamera().GetPosition(), reset.GetPosition());
    EXPECT_EQ(facade.GetCamera().GetOrientation(), reset.GetOrientation());
    EXPECT_EQ(zoom, Flarion::kDocumentZoom);

    // A file that is not there: the load fails and the camera is reset all
    // the same.
    facade.GetCamera().SetPosition(Vector3{9, 9, 9});
    // Cleared so that the default found below must have been written by the failing call and is
    // not left over from the load before.
    zoom = 0;
    EXPECT_FALSE(
        Flarion::LoadSceneDocument(facade, (folder / "none.flarion").c_str(), system, load, zoom));
    EXPECT_TRUE(load.HasFatalError());
    EXPECT_EQ(facade.GetCamera().GetPosition(), reset.GetPosition());
    EXPECT_EQ(zoom, Flarion::kDocumentZoom);
}

TEST_F(SceneDocument, SavingStoresTheCameraAndTheZoom)
{
    Flarion::ResetDocumentCamera(facade.GetCamera());
    const std::string path = (folder / "saved.flarion").string();
    Flarion::ABCSave save;
    ASSERT_TRUE(Flarion::SaveSceneDocument(facade, path.c_str(), system, 12.0f, save))
        << save.GetError().str();
    const std::string text = TestSupport::ReadWholeFile(path);
    // Position and zoom are written with six decimals, and the search text includes the
    // indentation, so a change of layout fails here as well.
    EXPECT_NE(text.find("  Camera\n  {\n    pos 0.000000 -10.000000 2.000000\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("    zoom 12.000000\n"), std::string::npos);
    EXPECT_NE(text.find("        string \"Flarion\"\n"), std::string::npos);

    // Read back, it is the same camera.
    facade.GetCamera().SetPosition(Vector3{3, 3, 3});
    // Starts at zero, as the camera was moved away above, so that both must come from the file.
    float zoom = 0;
    ASSERT_TRUE(Flarion::LoadSceneDocument(facade, path.c_str(), system, load, zoom));
    // Exact comparison works because 0, -10, 2 and 12 lose nothing when written with six decimals.
    EXPECT_EQ(facade.GetCamera().GetPosition(), (Vector3{0, -10, 2}));
    EXPECT_EQ(zoom, 12.0f);
}

} // namespace
