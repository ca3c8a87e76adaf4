#pragma once
// A small VST2 host: loads a plug-in library as a host does (dlopen, VSTPluginMain), drives
// the dispatcher and the process calls, sends MIDI events and transport, and collects the
// MIDI the plug-in sends back with its sample positions. Used by the tests and gx-vsthost.
//
// Threads: one VstHostEffect is driven from one thread at a time, except that one audio
// thread may run ProcessBlock while another thread uses the dispatcher and the parameter
// functions (the editor mode); what the plug-in tells the host (automation, edits, update
// display) may arrive on any thread. Several effects may be driven from several threads.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "kit/vst2/VstAbi.h"
#include "tools/vsthost/HostTransport.h"

// A plug-in library kept loaded while the object lives.
class VstPluginLibrary
{
public:
  // Loads the library; Error() says why when it failed.
  explicit VstPluginLibrary(const std::string& path);
  ~VstPluginLibrary();
  VstPluginLibrary(const VstPluginLibrary&) = delete;
  VstPluginLibrary& operator=(const VstPluginLibrary&) = delete;

  bool IsLoaded() const { return mHandle != nullptr; }
  const std::string& Error() const { return mError; }
  // The entry under its name ("VSTPluginMain" or the legacy "main"); null when missing.
  VstPluginEntryProc Entry(const char* name = "VSTPluginMain") const;
  void* Symbol(const char* name) const;

private:
  void* mHandle = nullptr;
  std::string mError;
};

// One MIDI message the plug-in handed to the host.
struct VstReceivedMidi
{
  int64_t mSamplePos; // block start + offset
  int mBlock;         // index of the process call it came with
  int mOffset;        // sample offset inside that block
  uint8_t mStatus, mData1, mData2;
};

class VstHostEffect
{
public:
  // Calls the entry with this host's callback; IsOpen() tells whether a record came back.
  explicit VstHostEffect(VstPluginEntryProc entry);
  // Wraps a record made elsewhere (for plug-in objects built into the test itself).
  explicit VstHostEffect(AEffect* effect);
  // Closes the effect when it is still open.
  ~VstHostEffect();
  VstHostEffect(const VstHostEffect&) = delete;
  VstHostEffect& operator=(const VstHostEffect&) = delete;

  bool IsOpen() const { return mEffect != nullptr; }
  AEffect* Effect() const { return mEffect; }
  static VstIntPtr HostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                float opt);

  VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                     float opt = 0.0f);
  // A string request into a buffer of bufferSize bytes (the rest of the buffer is checked
  // by the tests through GetStringRaw).
  std::string GetString(VstInt32 opcode, VstInt32 index = 0, int bufferSize = 256);
  // The whole buffer after the request, for checks of what was written where.
  std::vector<char> GetStringRaw(VstInt32 opcode, VstInt32 index, int bufferSize, char fill);

  // The usual start: open, rate, block size, resume.
  void Start(double sampleRate, int blockSize);
  void SetSampleRate(double sampleRate);
  void SetBlockSize(int blockSize);
  void Resume();
  void Suspend();
  // Closes the effect (the plug-in deletes itself); the record is gone afterwards.
  void Close();

  float GetParameter(int index);
  void SetParameter(int index, float normalized);
  std::string ParameterDisplay(int index) { return GetString(kEffGetParamDisplay, index); }

  // Chunks: the bytes the plug-in hands out, and handing bytes in (the result of set-chunk).
  std::vector<uint8_t> GetChunk(bool bank);
  VstIntPtr SetChunk(const std::vector<uint8_t>& bytes, bool bank);

  // MIDI for the next process call, at a sample offset inside it.
  void QueueMidi(int offset, uint8_t status, uint8_t data1, uint8_t data2);
  // Hands the queued MIDI to the plug-in now (ProcessBlock does it before each block).
  void DeliverQueuedMidi();
  // Runs one block (float or double precision) and delivers the queued MIDI before it.
  // The transport moves on by the block when it plays; a cycle wraps it round.
  void ProcessBlock(int frames, bool doublePrecision = false);
  // Blocks of blockSize, the last one shorter when needed, until totalFrames ran.
  void Run(int64_t totalFrames, int blockSize, bool doublePrecision = false);

  VstHostTransport& Transport() { return mTransport; }
  // Moves the song position (a seek; the next block reports a transport change).
  void Locate(double ppq);
  int64_t SamplePos() const { return mSamplePos; }

  const std::vector<VstReceivedMidi>& Received() const { return mReceived; }
  void ClearReceived() { mReceived.clear(); }
  // How often the plug-in handed events to the host during the last block.
  int EventCallsInLastBlock() const { return mEventCallsInBlock; }
  int BlocksRun() const { return mBlock; }
  const std::vector<float>& Output(int channel) const { return mFloatOut[channel]; }
  const std::vector<double>& OutputDouble(int channel) const { return mDoubleOut[channel]; }

  // What the plug-in told the host (copies: the plug-in may add to them meanwhile).
  struct Automation
  {
    int mIndex;
    float mValue;
  };
  std::vector<Automation> Automations() const;
  int UpdateDisplayCalls() const;
  // Begin edit, automate and end edit in the order they came: 'b', 'a' or 'e' with the
  // parameter and (for 'a') the value.
  struct Edit
  {
    char mKind;
    int mIndex;
    float mValue;
  };
  std::vector<Edit> Edits() const;
  void ClearEdits();
  int TimeRequests() const { return mTimeRequests; }
  // The sizes the plug-in asked the host's window to take (the size-window request), in order.
  std::vector<std::pair<int, int>> SizeWindowRequests() const;
  // What the host does on such a request besides recording it (its window follows); the
  // host answers 1, it did.
  void SetSizeWindowHandler(std::function<void(int width, int height)> handler) { mSizeWindow = std::move(handler); }

private:
  VstIntPtr OnHostCall(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
  VstTimeInfo* FillTimeInfo();

  AEffect* mEffect = nullptr;
  double mSampleRate = 44100.0;
  int mBlockSize = 512;
  VstHostTransport mTransport;
  bool mTransportChanged = true;
  int64_t mSamplePos = 0;
  int mBlock = 0;
  int mEventCallsInBlock = 0;
  VstTimeInfo mTimeInfo{};
  std::vector<VstMidiEvent> mQueuedMidi;
  std::vector<VstReceivedMidi> mReceived;
  mutable std::mutex mNotesMutex; // what the plug-in told, from any thread
  std::vector<Automation> mAutomations;
  std::vector<Edit> mEdits;
  int mUpdateDisplayCalls = 0;
  int mTimeRequests = 0;
  std::vector<std::pair<int, int>> mSizeWindowRequests;
  std::function<void(int width, int height)> mSizeWindow;
  std::vector<float> mFloatOut[2];
  std::vector<double> mDoubleOut[2];
  std::vector<float> mFloatIn[2];
  std::vector<double> mDoubleIn[2];
};
