/*
 * Creates the normal and bold fonts together on the first request and hands out pointers that this
 * object keeps owning.
 */
#include "attrview/property_window_fonts.h"

#include <QFont>
#include <QGuiApplication>

namespace PLib
{

PropertyWindowFonts::PropertyWindowFonts() = default;
PropertyWindowFonts::~PropertyWindowFonts() = default;

bool PropertyWindowFonts::Make() const
{
    // The normal font stands for both, since they are made in the same call.
    if (normal_)
        return true;
    // A failure is not remembered, so a later call tries again.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    // The font system substitutes its nearest family when "Arial" is not
    // installed.
    normal_ = std::make_unique<QFont>(QString::fromLatin1(Family));
    normal_->setPixelSize(PixelHeight);
    normal_->setStyleHint(QFont::SansSerif);
    normal_->setWeight(QFont::Normal);
    bold_ = std::make_unique<QFont>(*normal_);
    bold_->setWeight(QFont::Bold);
    return true;
}

const QFont* PropertyWindowFonts::GetNormalFont() const
{
    return Make() ? normal_.get() : nullptr;
}

const QFont* PropertyWindowFonts::GetBoldFont() const
{
    return Make() ? bold_.get() : nullptr;
}

} // namespace PLib
