#pragma once
// The stand-alone program's plug-in factory.

#include <cstdint>
#include <memory>

class IPlugStandalone;
class RtMidiOut;

// Creates the program's form with its Gantrix object, sending through the shell's MIDI
// output object and reading the address of its MIDI output channel setting (both borrowed;
// they must outlive the form). Null when the object cannot be made. Constructions are
// serialised process-wide.
std::unique_ptr<IPlugStandalone> MakePlug(RtMidiOut* midiOut, uint16_t* midiOutChannel);
