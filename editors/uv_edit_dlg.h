#pragma once

#include <QImage>
#include <QRect>

#include "editors/value_dialog.h"
#include "foundation/math/colour.h"
#include "platform/export.h"

class QPushButton;

namespace PLib
{
class FloatEdit;
}

// "UV Edit": two texture coordinates (u1, v1) and (u2, v2), typed or
// dragged out as a rectangle over the texture, which is shown 256 pixels
// square when the caller hands its pixels over. OK puts the smaller of each
// pair first.
class FLARX_API CUVEditDlg : public ValueDialog
{
public:
    // The shown image's side.
    static constexpr int kImageSide = 256;

    explicit CUVEditDlg(QWidget* parent = nullptr);

    float GetU1() const { return u1_; }
    float GetV1() const { return v1_; }
    float GetU2() const { return u2_; }
    float GetV2() const { return v2_; }
    void SetUV(float u1, float v1, float u2, float v2);

    // The texture to show (0xAARRGGBB pixels, rows top first); the dialog
    // does not own them, the caller frees them after the dialog ran.
    void SetBitmap(Colour* pixels, int width, int height);

    // Shows the values and the image; runs when the dialog is shown.
    void OnInitDialog() override;
    // Orders the pairs and closes with OK.
    void OnOK();

    // Where the image is drawn (dialog coordinates) and the two corners of
    // the selection.
    const QRect& GetImageRect() const { return imageRect_; }
    QPoint GetCorner1() const { return corner1_; }
    QPoint GetCorner2() const { return corner2_; }
    PLib::FloatEdit* GetEdit(int id) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OnTyped(PLib::FloatEdit* edit);
    QPoint CornerAt(float u, float v) const;
    QRect SelectionRect() const;
    // Moves a corner and repaints what changed.
    void MoveCorner(QPoint& corner, const QPoint& to);
    void ShowValues();

    float u1_ = 0;
    float v1_ = 0;
    float u2_ = 1;
    float v2_ = 1;
    PLib::FloatEdit* u1Edit_;
    PLib::FloatEdit* v1Edit_;
    PLib::FloatEdit* u2Edit_;
    PLib::FloatEdit* v2Edit_;
    int dragMode_ = 0;
    QRect imageRect_;
    QPoint corner1_;
    QPoint corner2_;
    QImage image_;
    Colour* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    QWidget* imagePos_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
