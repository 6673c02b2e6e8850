// Undo and redo over long random edit sessions: the owner records of a small
// scene must come back byte for byte.
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "foundation/math/rotation.h"
#include "runtime/effects/selectable3d.h"
#include "selection/undo_redo.h"
#include "selection/ur_property_change_cmd.h"
#include "selection/ur_selectable_cmds.h"
#include "tests/support/all_types_owner.h"

namespace
{

using Bytes = std::vector<uint8_t>;

// A pickable object with a property of every type, as an effect is.
struct SceneObject : Flarion::Selectable3D, PropertyIoTest::AllTypesOwner
{
    explicit SceneObject(const CString& name) : AllTypesOwner(name) {}
};

// Records an undo command whenever a property is about to change, as the
// document does.
struct Recorder : PLib::PropertyOwnerObserver
{
    explicit Recorder(UndoRedo* history) : history(history) {}
    void OnBeginChange(PLib::PropertyOwner*, const PLib::Property& p, const void*) override
    {
        // Called while the property still has its old value, which is what undoing has to bring
        // back. The const is cast away because undoing writes to the property.
        history->PushUndo(new URPropertyChangeCmd(const_cast<PLib::Property*>(&p)));
        // Counts accepted changes: Edit waits for it to grow, and the first test compares it to
        // show that undo and redo do not come back through this observer.
        ++pushes;
        types.insert(p.GetTypeName().str());
    }
    UndoRedo* history;
    int pushes = 0;
    std::set<std::string> types;
};

// A scene of three objects, its history and a seeded generator. Edit changes the scene and leaves
// one undo entry; Record turns the scene's state into bytes, so a test can keep one record per
// edit and compare after each undo or redo.
class Session
{
public:
    Session(int depth, unsigned seed) : history(depth), recorder(&history), rng_(seed)
    {
        for (const char* name : {"Smoke", "Sparks", "Steam"})
        {
            objects_.push_back(std::make_unique<SceneObject>(name));
            objects_.back()->AddObserver(&recorder);
        }
        // One object hangs under another, as helper bodies hang under effects.
        objects_[2]->SetParent(objects_[0].get());
    }
    ~Session()
    {
        for (auto& o : objects_)
            o->RemoveObserver(&recorder);
    }

    // Every owner record (without children), then each body's position and
    // orientation.
    Bytes Record() const
    {
        PLib::ByteWriter out;
        PLib::PropertyError error;
        for (const auto& o : objects_)
        {
            EXPECT_TRUE(o->WriteData(out, error, false)) << error.GetMessage().str();
            // Raw bytes are compared, so a move or turn has to be undone by putting back the saved
            // value. Applying the opposite move could leave rounding errors in the floats, and the
            // records would then differ.
            out.WriteBytes(&o->GetPosition(), sizeof(Vector3));
            out.WriteBytes(&o->GetOrientation(), sizeof(Quaternion));
        }
        return Bytes(out.GetData(), out.GetData() + out.GetPosition());
    }

    // One random edit that leaves an undo entry: a property value, a move or
    // a turn. Proposed values the property refuses are tried again.
    void Edit()
    {
        SceneObject& o = *objects_[Pick(int(objects_.size()))];
        // 0 is a move, 1 a turn and 2 to 9 a property, so about eight edits in ten change a
        // property.
        const int kind = Pick(10);
        if (kind == 0)
        {
            // The recorder only hears of property changes, so for moves and turns the command is
            // pushed by hand. It has to be built first, while GetPosition still returns the old
            // position.
            history.PushUndo(new URMoveSelectable(&o, o.GetPosition()));
            o.MoveGlobal(Vector3{Float(), Float(), Float()}, Float());
        }
        else if (kind == 1)
        {
            history.PushUndo(new URRotateSelectable(&o, o.GetOrientation()));
            const float angle = Float();
            switch (Pick(3))
            {
            case 0:
                o.RotateLocalX(angle);
                break;
            case 1:
                o.RotateGlobalY(angle);
                break;
            default:
                o.Rotate(RandomRotation());
                break;
            }
        }
        else
        {
            std::vector<PLib::Property*> properties;
            for (PLib::PropertyGroup* g : o.GetGroups())
                for (PLib::Property* p : g->GetProperties())
                    properties.push_back(p);
            // A refused value pushes nothing, so the count stays as it was and the loop draws
            // another property and another value.
            const int before = recorder.pushes;
            while (recorder.pushes == before)
                Propose(*properties[Pick(int(properties.size()))]);
        }
    }

    UndoRedo history;
    Recorder recorder;

private:
    // Gives 0 to count − 1, so count must be at least 1. The C++ standard fixes the generator's
    // sequence but not the distributions', so one seed may give different sessions with different
    // standard libraries.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }
    float Float() { return std::uniform_real_distribution<float>(-5, 15)(rng_); }
    CString Text()
    {
        std::string s(Pick(24), ' ');
        for (char& c : s)
            c = char('a' + Pick(26));
        return CString(s.c_str());
    }
    Vector3 Vector() { return {Float(), Float(), Float()}; }
    Quaternion RandomRotation()
    {
        return QuaternionFromAxisAngle(Normalise(Vector() + Vector3{0.1f, 0, 0}), Float(), true);
    }

    template <typename T, typename MakeValue>
    void ProposeTrack(PLib::Property& p, MakeValue value)
    {
        KeyFrame<T> track;
        track.SetInterpolator(StandardInterpolator<T>());
        // 0 to 5 keys at times from 0.00 to 1.00 in hundredths. The track may be empty, and two
        // keys may draw the same time. A fresh value is drawn for each key.
        for (int k = Pick(6); k > 0; --k)
            track.AddKey(float(Pick(101)) / 100, value());
        p.SetValue(&track, nullptr);
    }

    // A random value of the property's type; it may be refused.
    void Propose(PLib::Property& p)
    {
        // SetValue is handed an address whatever the type, so each branch must build exactly the
        // type its property holds. A type without a branch fails the test and pushes nothing, and
        // Edit goes on to draw again.
        const std::string type = p.GetTypeName().str();
        if (type == "bool")
        {
            bool v = Pick(2) == 1;
            p.SetValue(&v, nullptr);
        }
        else if (type == "float")
        {
            float v = Float();
            p.SetValue(&v, nullptr);
        }
        else if (type == "int")
        {
            int32_t v = Pick(2000) - 1000;
            p.SetValue(&v, nullptr);
        }
        else if (type == "CString" || type == "FileName")
        {
            CString v = Text();
            p.SetValue(&v, nullptr);
        }
        else if (type == "Enum" || type == "BitFlag")
        {
            uint32_t v = uint32_t(Pick(9));
            p.SetValue(&v, nullptr);
        }
        else if (type == "RelativeFileName")
        {
            PLib::RelativeFileName v;
            v.SetAbsolute("/scenes/" + Text() + ".tga", false);
            v.SetRelative(Text(), false);
            p.SetValue(&v, nullptr);
        }
        else if (type == "Vector2")
        {
            Vector2 v{Float(), Float()};
            p.SetValue(&v, nullptr);
        }
        else if (type == "Vector3")
        {
            Vector3 v = Pick(2) ? Vector() : Normalise(Vector() + Vector3{0, 0, 0.1f});
            p.SetValue(&v, nullptr);
        }
        else if (type == "Colour4")
        {
            Colour v{uint32_t(rng_())};
            p.SetValue(&v, nullptr);
        }
        else if (type == "Quaternion")
        {
            Quaternion v = RandomRotation();
            p.SetValue(&v, nullptr);
        }
        else if (type == "FloatKeyFrame")
            ProposeTrack<float>(p, [this] { return Float(); });
        else if (type == "ColourKeyFrame")
            ProposeTrack<Colour>(p, [this] { return Colour(uint32_t(rng_())); });
        else if (type == "QuaternionKeyFrame")
            ProposeTrack<Quaternion>(p, [this] { return RandomRotation(); });
        else if (type == "Vector2KeyFrame")
            ProposeTrack<Vector2>(p, [this] { return Vector2{Float(), Float()}; });
        else if (type == "Vector3KeyFrame")
            ProposeTrack<Vector3>(p, [this] { return Vector(); });
        else if (type == "Vector4KeyFrame" || type == "UV2KeyFrame")
            ProposeTrack<Vector4>(p,
                                  [this] {
                                      return Vector4{Float(), Float(), Float(), Float()};
                                  });
        else
            ADD_FAILURE() << "no values for type " << type;
    }

    // Held by pointer so that the objects' addresses stay fixed: the undo commands and the parent
    // link are given those addresses.
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::mt19937 rng_;
};

// A redo that cannot be applied.
struct Unappliable : UndoRedo::Command
{
    // Null reports failure: Redo then returns false, and the undo entries are dropped.
    Command* Execute() override { return nullptr; }
};

TEST(UndoHistory, UndoingAndRedoingARandomSessionRestoresEveryRecord)
{
    // Also the depth of the history, so that no edit falls off and all of them can be undone.
    constexpr int edits = 300;
    Session session(edits, 20240611u);
    // records[k]: the scene after k edits.
    std::vector<Bytes> records{session.Record()};
    for (int i = 0; i < edits; ++i)
    {
        session.Edit();
        records.push_back(session.Record());
    }
    ASSERT_EQ(session.history.GetUndoCount(), edits);
    // Nineteen is the number of type names Propose has branches for. A new property type needs a
    // branch there and a new count here.
    EXPECT_EQ(session.recorder.types.size(), 19u) << "every property type was edited";
    ASSERT_NE(records.front(), records.back());
    const int pushes = session.recorder.pushes;

    // After the first undo the scene must match records[299], and after the 300th records[0].
    // Comparing at each step shows the first entry that goes wrong.
    for (int k = edits - 1; k >= 0; --k)
    {
        ASSERT_TRUE(session.history.Undo());
        ASSERT_EQ(session.Record(), records[k]) << "undone back to edit " << k;
    }
    EXPECT_FALSE(session.history.Undo());

    for (int k = 1; k <= edits; ++k)
    {
        ASSERT_TRUE(session.history.Redo());
        ASSERT_EQ(session.Record(), records[k]) << "redone up to edit " << k;
    }
    EXPECT_FALSE(session.history.Redo());
    EXPECT_EQ(session.recorder.pushes, pushes) << "undo and redo record nothing new";
}

TEST(UndoHistory, ASmallStackKeepsTheNewestEditsAndAFailedRedoEndsTheUndoHistory)
{
    constexpr int depth = 16;
    constexpr int edits = 200;
    Session session(depth, 7u);
    std::vector<Bytes> records{session.Record()};
    for (int i = 0; i < edits; ++i)
    {
        session.Edit();
        records.push_back(session.Record());
    }
    ASSERT_EQ(session.history.GetUndoCount(), depth);

    for (int k = 1; k <= depth; ++k)
    {
        ASSERT_TRUE(session.history.Undo());
        ASSERT_EQ(session.Record(), records[edits - k]);
    }
    EXPECT_FALSE(session.history.Undo()) << "older edits fell off the stack";
    // Sixteen undos lead from records[200] back to records[184], the oldest state still within
    // reach.
    EXPECT_EQ(session.Record(), records[edits - depth]);

    // Redo half way, then meet a redo that cannot be applied.
    for (int k = 1; k <= depth / 2; ++k)
        ASSERT_TRUE(session.history.Redo());
    const Bytes halfway = session.Record();
    ASSERT_EQ(halfway, records[edits - depth / 2]);
    // Each redo puts an entry back on the undo side: 8 redos give 8 entries and bring the scene to
    // records[192].
    ASSERT_EQ(session.history.GetUndoCount(), depth / 2);
    session.history.PushRedo(new Unappliable);
    EXPECT_FALSE(session.history.Redo());
    EXPECT_FALSE(session.history.CanUndo()) << "the undo history is gone";
    EXPECT_EQ(session.Record(), halfway);

    // The rest of the redo history still leads to the end.
    for (int k = depth / 2 - 1; k >= 0; --k)
        ASSERT_TRUE(session.history.Redo());
    // The eight redos under the failed one were kept: 192 + 8 = 200.
    EXPECT_EQ(session.Record(), records[edits]);

    // A new edit after undoing drops what could have been redone.
    ASSERT_TRUE(session.history.Undo());
    // The undo has brought the scene to records[199] with one redo waiting. The new edit drops
    // that redo, and undoing the edit returns to records[199].
    session.Edit();
    EXPECT_FALSE(session.history.CanRedo());
    ASSERT_TRUE(session.history.Undo());
    EXPECT_EQ(session.Record(), records[edits - 1]);
}

} // namespace
