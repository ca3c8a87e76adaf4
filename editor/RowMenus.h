#pragma once
// The items of the row menus: the six step-row labels (Skip, Pitch, Octave, Velocity, Gate,
// Mute) and the row menus of the two controller-target boxes. Each item is a
// ValuePopupMenuItem whose value the menu's pick turns into a row operation: a pattern code
// for Skip and Mute, an amount or the value to set for the others. The editor layout fills
// the menus once, while the plug-in object is made.

class IPopupMenu;

// Appends the items of the row menu of a row-menu tag (kTagRowMenuSkip .. kTagRowMenuMute);
// another tag adds nothing.
void AddRowMenuItems(IPopupMenu* menu, int tag);
// Appends the items of a controller-target box's row menu (the Control A or Control B steps).
void AddControllerRowMenuItems(IPopupMenu* menu);
