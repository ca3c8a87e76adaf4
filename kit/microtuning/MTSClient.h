#pragma once
// Microtuning client: follows a tuning master through the master's shared library, which is
// loaded at run time once per process (/usr/local/lib/libMTS.so). Without the library or a
// master every query answers as standard tuning (A4 = 440 Hz, twelve equal steps).
//
// These are C++ functions on purpose: the master's library exports C functions of the same
// names with other signatures, and the two must never bind to each other.
// All functions may be called from any thread, the audio thread included (no allocation,
// no lock after the first registration).

struct MTSClient;

MTSClient* MTS_RegisterClient();
void MTS_DeregisterClient(MTSClient* client);
bool MTS_HasMaster(MTSClient* client);
// Frequency in Hz of a MIDI note; channel -1 means no particular channel.
double MTS_NoteToFrequency(MTSClient* client, char midiNote, char midiChannel);
bool MTS_ShouldFilterNote(MTSClient* client, char midiNote, char midiChannel);
// The master's scale name, or "12-TET" without a master.
const char* MTS_GetScaleName(MTSClient* client);

// The library path the client loads: /usr/local/lib/libMTS.so, unless the tests point
// GANTRIX_TEST_MTS_LIBRARY at a stand-in of their own.
const char* MTS_LibraryPath();
