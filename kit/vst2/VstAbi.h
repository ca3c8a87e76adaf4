#pragma once
// The VST2 binary interface as a Linux x86-64 host and plug-in agree on it: the effect
// record, the event and time records, the function types, opcodes and flags. Written from
// the published layout facts; every record's layout is checked below at compile time.

#include <cstddef>
#include <cstdint>

using VstInt32 = int32_t;
using VstIntPtr = intptr_t;

struct AEffect;

using VstHostCallback = VstIntPtr (*)(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                      float opt);
using VstDispatcherProc = VstIntPtr (*)(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                        float opt);
using VstProcessProc = void (*)(AEffect* effect, float** inputs, float** outputs, VstInt32 frames);
using VstProcessDoubleProc = void (*)(AEffect* effect, double** inputs, double** outputs, VstInt32 frames);
using VstSetParameterProc = void (*)(AEffect* effect, VstInt32 index, float normalized);
using VstGetParameterProc = float (*)(AEffect* effect, VstInt32 index);

// The entry point every plug-in library exports (as VSTPluginMain and main).
using VstPluginEntryProc = AEffect* (*)(VstHostCallback callback);

// The four characters "VstP", the first in the most significant byte.
inline constexpr VstInt32 kEffectMagic = 0x56737450;

struct AEffect
{
  VstInt32 magic;
  VstInt32 padding0;
  VstDispatcherProc dispatcher;
  VstProcessProc process; // the old accumulating form
  VstSetParameterProc setParameter;
  VstGetParameterProc getParameter;
  VstInt32 numPrograms;
  VstInt32 numParams;
  VstInt32 numInputs;
  VstInt32 numOutputs;
  VstInt32 flags;
  VstInt32 padding1;
  VstIntPtr hostReserved1;
  VstIntPtr hostReserved2;
  VstInt32 initialDelay;
  VstInt32 unusedRealQualities;
  VstInt32 unusedOffQualities;
  float ioRatio;
  void* object; // the plug-in's own pointer
  void* user;   // the host's pointer: never touched by the plug-in
  VstInt32 uniqueID;
  VstInt32 version;
  VstProcessProc processReplacing;
  VstProcessDoubleProc processDoubleReplacing;
  char reserved[56];
};

enum EVstEffectFlags : VstInt32
{
  kEffFlagsHasEditor = 1,
  kEffFlagsCanReplacing = 16,
  kEffFlagsProgramChunks = 32,
  kEffFlagsIsSynth = 256,
  kEffFlagsNoSoundInStop = 512,
  kEffFlagsCanDoubleReplacing = 4096,
};

// Requests of the host, answered by the plug-in's dispatcher.
enum EVstEffectOpcode : VstInt32
{
  kEffOpen = 0,
  kEffClose = 1,
  kEffSetProgram = 2,
  kEffGetProgram = 3,
  kEffSetProgramName = 4,
  kEffGetProgramName = 5,
  kEffGetParamLabel = 6,
  kEffGetParamDisplay = 7,
  kEffGetParamName = 8,
  kEffSetSampleRate = 10,
  kEffSetBlockSize = 11,
  kEffMainsChanged = 12,
  kEffEditGetRect = 13,
  kEffEditOpen = 14,
  kEffEditClose = 15,
  kEffEditIdle = 19,
  kEffGetChunk = 23,
  kEffSetChunk = 24,
  kEffProcessEvents = 25,
  kEffCanBeAutomated = 26,
  kEffString2Parameter = 27,
  kEffGetProgramNameIndexed = 29,
  kEffGetInputProperties = 33,
  kEffGetOutputProperties = 34,
  kEffGetPlugCategory = 35,
  kEffGetEffectName = 45,
  kEffGetVendorString = 47,
  kEffGetProductString = 48,
  kEffGetVendorVersion = 49,
  kEffCanDo = 51,
  kEffIdle = 53,
  kEffGetVstVersion = 58,
  kEffBeginSetProgram = 67,
  kEffEndSetProgram = 68,
  kEffStartProcess = 71,
  kEffStopProcess = 72,
  kEffBeginLoadBank = 75,
  kEffBeginLoadProgram = 76,
  kEffSetProcessPrecision = 77,
};

// Requests of the plug-in, answered by the host's callback.
enum EVstHostOpcode : VstInt32
{
  kHostAutomate = 0,
  kHostVersion = 1,
  kHostWantMidi = 6,
  kHostGetTime = 7,
  kHostProcessEvents = 8,
  kHostIOChanged = 13,
  kHostSizeWindow = 15,
  kHostGetSampleRate = 16,
  kHostGetBlockSize = 17,
  kHostGetVendorString = 32,
  kHostGetProductString = 33,
  kHostCanDo = 37,
  kHostUpdateDisplay = 42,
  kHostBeginEdit = 43,
  kHostEndEdit = 44,
};

// Buffer sizes of the strings exchanged through the dispatcher, terminator included.
inline constexpr int kVstProgramNameSize = 25;  // 24 characters
inline constexpr int kVstParamStringSize = 64;  // what hosts give in practice (the nominal 8 is too short)
inline constexpr int kVstEffectNameSize = 32;   // effect name, terminator included
inline constexpr int kVstVendorStringSize = 64; // vendor and product, terminator included

inline constexpr VstInt32 kVstInterfaceVersion = 2400;

// Answers of the can-do request.
inline constexpr VstIntPtr kVstCanDoYes = 1;
inline constexpr VstIntPtr kVstCanDoNo = -1;
inline constexpr VstIntPtr kVstCanDoUnknown = 0;

// Plug-in categories.
inline constexpr VstIntPtr kVstCategoryEffect = 1;
inline constexpr VstIntPtr kVstCategorySynth = 2;

// The chunk the host asks for: the whole bank or the current program.
inline constexpr VstInt32 kVstChunkBank = 0;
inline constexpr VstInt32 kVstChunkProgram = 1;

struct ERect
{
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
};

enum EVstEventType : VstInt32
{
  kVstMidiType = 1,
  kVstSysExType = 6,
};

// The common head of every event; the type says how to read the rest.
struct VstEvent
{
  VstInt32 type;
  VstInt32 byteSize;
  VstInt32 deltaFrames;
  VstInt32 flags;
  char data[16];
};

struct VstMidiEvent
{
  VstInt32 type; // kVstMidiType
  VstInt32 byteSize;
  VstInt32 deltaFrames; // sample offset in the current block
  VstInt32 flags;
  VstInt32 noteLength;
  VstInt32 noteOffset;
  char midiData[4]; // status, data 1, data 2, 0
  char detune;
  char noteOffVelocity;
  char reserved1;
  char reserved2;
};

// A list of events: the count, then as many pointers. The array's declared length is only
// the record's minimum; senders allocate room for their count (VstEventList below).
struct VstEvents
{
  VstInt32 numEvents;
  VstIntPtr reserved;
  VstEvent* events[2];
};

// A VstEvents record with room for a fixed number of event pointers.
template <int kCapacity> struct VstEventList
{
  VstInt32 numEvents = 0;
  VstIntPtr reserved = 0;
  VstEvent* events[kCapacity] = {};

  VstEvents* AsVstEvents() { return reinterpret_cast<VstEvents*>(this); }
};

enum EVstTimeInfoFlags : VstInt32
{
  kVstTransportChanged = 1,
  kVstTransportPlaying = 2,
  kVstTransportCycleActive = 4,
  kVstTransportRecording = 8,
  kVstNanosValid = 256,
  kVstPpqPosValid = 512,
  kVstTempoValid = 1024,
  kVstBarsValid = 2048,
  kVstCyclePosValid = 4096,
  kVstTimeSigValid = 8192,
  kVstSmpteValid = 16384,
  kVstClockValid = 32768,
};

struct VstTimeInfo
{
  double samplePos;
  double sampleRate;
  double nanoSeconds;
  double ppqPos; // position in quarter notes
  double tempo;  // beats per minute
  double barStartPos;
  double cycleStartPos;
  double cycleEndPos;
  VstInt32 timeSigNumerator;
  VstInt32 timeSigDenominator;
  VstInt32 smpteOffset;
  VstInt32 smpteFrameRate;
  VstInt32 samplesToNextClock;
  VstInt32 flags;
};

// ---- Layout checks: these records cross the library boundary as raw memory. ----
static_assert(sizeof(void*) == 8, "the layouts below are those of a 64-bit host");
static_assert(sizeof(AEffect) == 192);
static_assert(offsetof(AEffect, magic) == 0);
static_assert(offsetof(AEffect, dispatcher) == 8);
static_assert(offsetof(AEffect, process) == 16);
static_assert(offsetof(AEffect, setParameter) == 24);
static_assert(offsetof(AEffect, getParameter) == 32);
static_assert(offsetof(AEffect, numPrograms) == 40);
static_assert(offsetof(AEffect, numParams) == 44);
static_assert(offsetof(AEffect, numInputs) == 48);
static_assert(offsetof(AEffect, numOutputs) == 52);
static_assert(offsetof(AEffect, flags) == 56);
static_assert(offsetof(AEffect, hostReserved1) == 64);
static_assert(offsetof(AEffect, hostReserved2) == 72);
static_assert(offsetof(AEffect, initialDelay) == 80);
static_assert(offsetof(AEffect, unusedRealQualities) == 84);
static_assert(offsetof(AEffect, unusedOffQualities) == 88);
static_assert(offsetof(AEffect, ioRatio) == 92);
static_assert(offsetof(AEffect, object) == 96);
static_assert(offsetof(AEffect, user) == 104);
static_assert(offsetof(AEffect, uniqueID) == 112);
static_assert(offsetof(AEffect, version) == 116);
static_assert(offsetof(AEffect, processReplacing) == 120);
static_assert(offsetof(AEffect, processDoubleReplacing) == 128);
static_assert(offsetof(AEffect, reserved) == 136);

static_assert(sizeof(ERect) == 8);
static_assert(offsetof(ERect, left) == 2 && offsetof(ERect, bottom) == 4 && offsetof(ERect, right) == 6);

static_assert(sizeof(VstEvent) == 32);
static_assert(sizeof(VstMidiEvent) == 32);
static_assert(offsetof(VstMidiEvent, deltaFrames) == 8);
static_assert(offsetof(VstMidiEvent, noteLength) == 16);
static_assert(offsetof(VstMidiEvent, noteOffset) == 20);
static_assert(offsetof(VstMidiEvent, midiData) == 24);
static_assert(offsetof(VstMidiEvent, detune) == 28);
static_assert(offsetof(VstMidiEvent, noteOffVelocity) == 29);

static_assert(offsetof(VstEvents, reserved) == 8);
static_assert(offsetof(VstEvents, events) == 16);
static_assert(offsetof(VstEventList<1>, events) == 16);

static_assert(sizeof(VstTimeInfo) == 88);
static_assert(offsetof(VstTimeInfo, ppqPos) == 24);
static_assert(offsetof(VstTimeInfo, tempo) == 32);
static_assert(offsetof(VstTimeInfo, barStartPos) == 40);
static_assert(offsetof(VstTimeInfo, cycleStartPos) == 48);
static_assert(offsetof(VstTimeInfo, cycleEndPos) == 56);
static_assert(offsetof(VstTimeInfo, timeSigNumerator) == 64);
static_assert(offsetof(VstTimeInfo, timeSigDenominator) == 68);
static_assert(offsetof(VstTimeInfo, smpteOffset) == 72);
static_assert(offsetof(VstTimeInfo, smpteFrameRate) == 76);
static_assert(offsetof(VstTimeInfo, samplesToNextClock) == 80);
static_assert(offsetof(VstTimeInfo, flags) == 84);
