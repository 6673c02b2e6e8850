// The graph in a real X window, docked as the main frame docks it: a track
// of three components and a colour track with its strip, each saved as a
// picture for review, and a drag with the mouse through the window system.
// The assertions are what a person looks for; no picture is compared with a
// stored one.
#include <QDir>
#include <QDockWidget>
#include <QImage>
#include <QMainWindow>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "graph/graph_components.h"
#include "graph/graph_ctrl.h"
#include "graph/graph_options.h"
#include "graph/property_key_frame_editors.h"
#include "tests/graph/graph_test_support.h"
#include "tests/support/all_types_owner.h"

namespace
{

QColor ColourOf(unsigned long colourRef)
{
    return QColor(static_cast<int>(colourRef & 0xFF), static_cast<int>((colourRef >> 8) & 0xFF),
                  static_cast<int>((colourRef >> 16) & 0xFF));
}

} // namespace

class GraphWindow : public ::testing::Test
{
protected:
    GraphWindow()
    {
        QDir().mkpath(SHOT_DIR);
        window_.setCentralWidget(new QWidget);
        auto* bar = new QDockWidget("Graph", &window_);
        bar->setObjectName("GraphBar");
        host_ = new QWidget;
        bar->setWidget(host_);
        window_.addDockWidget(Qt::BottomDockWidgetArea, bar);
        window_.resize(640, 480);
        comps_ = std::make_unique<GraphComponents>(host_);
        owners_.PushBack(&owner_);
        window_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
        // The bar sizes the control, as the main frame does.
        Ctrl().setGeometry(host_->rect());
        Ctrl().resize(600, 300);
        host_->setMinimumSize(600, 300);
        Settle();
    }
    ~GraphWindow() override { comps_.reset(); }

    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
        {
            QApplication::processEvents();
            QTest::qWait(10);
        }
    }
    GraphCtrl& Ctrl() { return *comps_->GetGraphCtrl(); }
    template <typename Editor>
    std::unique_ptr<Editor> Show(const char* name)
    {
        auto editor = GraphTest::ShowTrack<Editor>(owners_, name);
        Settle();
        return editor;
    }
    QImage Save(const char* name)
    {
        const QImage image = Ctrl().grab().toImage();
        const QString path = QString(SHOT_DIR) + "/" + name + ".png";
        EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
        return image;
    }
    QPoint Pixel(float x, float y) { return GraphTest::PixelOf(Ctrl(), x, y); }
    // Whether a pixel within `reach` of `p` has the colour.
    static bool Near(const QImage& image, QPoint p, const QColor& colour, int reach = 1)
    {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (image.pixelColor(p + QPoint(dx, dy)) == colour)
                    return true;
        return false;
    }
    void ExpectLabelsApart()
    {
        const std::vector<GraphCtrl::Label> labels = Ctrl().GetLabels();
        int x = 0;
        int y = 0;
        for (const GraphCtrl::Label& a : labels)
        {
            (a.xAxis ? x : y) += 1;
            for (const GraphCtrl::Label& b : labels)
            {
                if (&a != &b && a.xAxis == b.xAxis)
                {
                    EXPECT_FALSE(a.rect.intersects(b.rect)) << a.text.str() << " " << b.text.str();
                }
            }
        }
        EXPECT_GE(x, 3);
        EXPECT_GE(y, 3);
    }

    QMainWindow window_;
    QWidget* host_ = nullptr;
    PropertyIoTest::AllTypesOwner owner_;
    PLib::PropertyOwnerList owners_;
    std::unique_ptr<GraphComponents> comps_;
};

TEST_F(GraphWindow, AThreeComponentTrackIsDrawnThroughItsPoints)
{
    const Vector3 keys[] = {
        {0, 0.5f, -0.5f}, {0.8f, -0.6f, 0.2f}, {-0.4f, 0.9f, 0.6f}, {0.3f, 0.1f, -0.9f}};
    const float times[] = {0, 0.3f, 0.7f, 1};
    for (int i = 0; i < 4; ++i)
        owner_.drift3.AddKey(times[i], keys[i]);
    auto editor = Show<PropertyVector3KeyFrameEditor>("Drift3");
    ASSERT_EQ(Ctrl().GetGraphCount(), 3);
    EXPECT_EQ(Ctrl().GetTitleText(), "Drift3 (Preferred Graph : 'x')");
    const QImage image = Save("graph_vector3");

    for (int g = 0; g < 3; ++g)
    {
        const QColor colour = ColourOf(GraphOptions::GraphColourRef(g));
        const auto& points = Ctrl().GetGraph(g)->points;
        const Vector2* previous = nullptr;
        for (const Vector2& p : points)
        {
            // The point's square, and the curve halfway to its neighbour.
            EXPECT_TRUE(Near(image, Pixel(p.x, p.y), colour)) << g << " " << p.x;
            if (previous)
            {
                const Vector2 mid{(p.x + previous->x) / 2, (p.y + previous->y) / 2};
                EXPECT_TRUE(Near(image, Pixel(mid.x, mid.y), colour, 2)) << g << " " << mid.x;
            }
            previous = &p;
        }
    }
    ExpectLabelsApart();
}

TEST_F(GraphWindow, AColourTrackShowsItsColoursInTheStrip)
{
    owner_.colours.AddKey(0, Colour(255, 0, 0, 255));
    owner_.colours.AddKey(0.5f, Colour(0, 255, 0, 128));
    owner_.colours.AddKey(1, Colour(0, 0, 255, 0));
    auto editor = Show<PropertyColourKeyFrameEditor>("Colours");
    const QImage image = Save("graph_colour_ramp");

    const GraphGeometry::Rect strip = Ctrl().GetVisualiserRect();
    ASSERT_EQ(strip.Height(), 30);
    const int top = strip.top + 5;
    const int bottom = strip.bottom - 5;
    // At a key's column its colour (the column's time may fall a little
    // short of the key's).
    const auto about = [&](int x, int y, QColor want)
    {
        const QColor got = image.pixelColor(x, y);
        EXPECT_NEAR(got.red(), want.red(), 3) << x;
        EXPECT_NEAR(got.green(), want.green(), 3) << x;
        EXPECT_NEAR(got.blue(), want.blue(), 3) << x;
    };
    about(Pixel(0, 0).x(), top, QColor(255, 0, 0));
    about(Pixel(0, 0).x(), bottom, QColor(255, 255, 255));
    about(Pixel(0.5f, 0).x(), top, QColor(0, 255, 0));
    about(Pixel(0.5f, 0).x(), bottom, QColor(128, 128, 128));
    about(Pixel(1, 0).x() - 1, top, QColor(0, 0, 255));
    about(Pixel(1, 0).x() - 1, bottom, QColor(0, 0, 0));
    // Between the keys the colours blend.
    const QColor quarter = image.pixelColor(Pixel(0.25f, 0).x(), top);
    EXPECT_GT(quarter.red(), 100);
    EXPECT_GT(quarter.green(), 100);
    EXPECT_EQ(quarter.blue(), 0);
    // The alpha channel's curve, drawn last, runs through its points.
    const QColor grey = ColourOf(0x808080);
    for (const Vector2& p : Ctrl().GetGraph(3)->points)
        EXPECT_TRUE(Near(image, Pixel(p.x, p.y), grey)) << p.x;
    ExpectLabelsApart();
}

TEST_F(GraphWindow, AMouseDragThroughTheWindowSystemEndsOutsideTheWindow)
{
    owner_.rate.AddKey(0, 0);
    owner_.rate.AddKey(0.5f, 0.5f);
    owner_.rate.AddKey(1, 0);
    auto editor = Show<PropertyFloatKeyFrameEditor>("Rate");
    QWindow* handle = window_.windowHandle();
    ASSERT_NE(handle, nullptr);
    const auto inWindow = [&](QPoint p)
    {
        return Ctrl().mapTo(&window_, p);
    };
    const QPoint start = Pixel(0.5f, 0.5f);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, inWindow(start));
    QTest::mouseMove(handle, inWindow(Pixel(0.4f, 0.8f)));
    EXPECT_TRUE(Ctrl().IsDragging());
    // Released beyond the window's edge: the point follows the mouse to the
    // plot's corner, and the control still hears the release.
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(-40, -40));
    Settle();
    EXPECT_FALSE(Ctrl().IsDragging());
    float t = 0;
    float v = 0;
    owner_.rate.GetKey(1, t, v);
    EXPECT_GT(t, 0);
    EXPECT_LT(t, 0.01f);
    EXPECT_EQ(v, Ctrl().GetYMax());

    // Nothing is stuck: the next drag works.
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, inWindow(Pixel(t, v)));
    QTest::mouseMove(handle, inWindow(Pixel(0.6f, 0.3f)));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, inWindow(Pixel(0.6f, 0.3f)));
    Settle();
    owner_.rate.GetKey(1, t, v);
    EXPECT_NEAR(t, 0.6f, 0.01f);
    EXPECT_NEAR(v, 0.3f, 0.02f);
    Save("graph_float_dragged");
}
