#pragma once

#include <memory>

#include "platform/export.h"

class QFont;

namespace PLib
{

// The two fonts of the property window: "Arial" (or what the font system
// gives for it) at a pixel height of 14, normal and bold. They are made on
// first use, and only once a GUI application exists; before that both are
// null and the widgets keep their own font.
class ATTRVIEW_API PropertyWindowFonts
{
public:
    static constexpr const char* Family = "Arial";
    static constexpr int PixelHeight = 14;

    PropertyWindowFonts();
    ~PropertyWindowFonts();
    PropertyWindowFonts(const PropertyWindowFonts&) = delete;
    PropertyWindowFonts& operator=(const PropertyWindowFonts&) = delete;

    const QFont* GetNormalFont() const;
    const QFont* GetBoldFont() const;

private:
    bool Make() const;

    mutable std::unique_ptr<QFont> normal_;
    mutable std::unique_ptr<QFont> bold_;
};

} // namespace PLib
