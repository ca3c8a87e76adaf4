#pragma once
// The stand-alone program's plug-in factory.

#include <cstdint>

class Gantrix;
class RtMidiOut;

// Creates the plug-in with the shell's MIDI output object and the address of its MIDI
// output channel setting (both borrowed; they must outlive the object). Null when the
// object cannot be made. Constructions are serialised process-wide.
Gantrix* MakePlug(RtMidiOut* midiOut, uint16_t* midiOutChannel);
