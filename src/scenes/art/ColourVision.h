#pragma once
#include "engine/Math.h"

// How colours look to players with a colour-vision deficiency, to check that the
// art stays readable for them.
namespace art {

enum class Vision { Normal, Greyscale, Deuteranopia, Protanopia, Tritanopia };

// Full-severity simulation (Machado, Oliveira and Fernandes 2009) in linear light;
// Greyscale is the Rec. 709 luminance. Alpha is kept.
eng::Color SeenAs(eng::Color c, Vision v);

// Relative luminance (0 to 1) of an sRGB colour.
float Luminance(eng::Color c);

// CIE76 colour difference in L*a*b* (about 2.3 is just noticeable).
float DeltaE(eng::Color a, eng::Color b);

}  // namespace art
