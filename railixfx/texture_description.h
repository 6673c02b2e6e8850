#pragma once

#include <string>
#include <string_view>

#include "platform/cstring.h"

// A game texture's folder (say Glow) holds, besides its config.txt, the
// description Glow.texture.txt whose "Primary=" line names the image, and
// for a second pass Glow_sub.texture.txt. These read them.

// The image named by the first line of the description `descriptionPath`
// that begins with "Primary" (in any case), looked for in `folder`. Each
// line loses its line end and every trailing character that is not a
// letter; an empty line, or one without a letter, ends the search without a
// result, as does a "Primary" line without "=" or without a letter or digit
// after it. The name starts at the first letter or digit after the "=".
// True, with `image` set, when the named file exists.
bool FindPrimary(const CString& folder, const CString& descriptionPath, CString& image);
// The image name of a description's text, by the rules above.
bool FindPrimaryName(std::string_view text, std::string& name);

// The images of the texture whose config.txt is `configPath`: the primary
// image of the folder's own description and, when `subBlend` is set, that
// of its "_sub" description. False when there is no primary image. On
// success `subBlend` says whether a second-pass image was found, and
// `second` is that image or empty.
bool FindTextures(const CString& configPath, bool& subBlend, CString& texture, CString& second);
