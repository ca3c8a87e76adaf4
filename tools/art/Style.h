// The panel's palette and type, shared by the background and the controls so they match.
#pragma once

#include "Canvas.h"
#include "Font.h"

namespace art::style {

// Panel metal and plates.
inline const Colour kPanelTop = Hex(0x2b2d31);
inline const Colour kPanelBottom = Hex(0x1f2124);
inline const Colour kPlateTop = Hex(0x36393e);
inline const Colour kPlateBottom = Hex(0x2c2f33);
inline const Colour kPlateEdgeLight = Hex(0x50545b);
inline const Colour kPlateEdgeDark = Hex(0x131416);

// Printing on the panel.
inline const Colour kLabel = Hex(0xc4c9d0);
inline const Colour kLabelDim = Hex(0x8a9099);
inline const Colour kAccent = Hex(0xf0902c);
inline const Colour kScale = Hex(0x8d939c);

// Recessed display fields.
inline const Colour kField = Hex(0x0a0b0c);
inline const Colour kFieldRed = Hex(0x0d0707);

// Key colours.
inline const Colour kKeyGreyTop = Hex(0x9a9ea4);
inline const Colour kKeyGreyBottom = Hex(0x72767c);
inline const Colour kKeyDarkTop = Hex(0x44474d);
inline const Colour kKeyDarkBottom = Hex(0x2a2c30);
inline const Colour kOrange = Hex(0xf39a2d);
inline const Colour kSegmentRed = Hex(0xff3a22);

// The fonts: labels in a compact bold sans, the logo in a heavier one.
Font& LabelFont();  // "Verdana" bold
Font& TextFont();   // "Arial"
Font& TitleFont();  // "Arial" bold

} // namespace art::style
