// A hostile host: random calls into the plug-in library, replayable from their random start.
// Any dispatcher opcode 0..80 (but close) with odd indices and values and null pointers where
// a pointer is optional, parameters set to anything (NaN and infinities too), process calls
// of 0 to 8192 frames in both precisions, MIDI lists of any messages, garbage chunks and
// damaged chunks of the plug-in's own. A fault is the sanitizers' to report; the program
// prints the random start of each run first, so that one run can be replayed alone.
//
//   gx_host_call_fuzz <library> <first random start> <runs> <calls per run>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "VstHost.h"

namespace {

constexpr int kMaxFrames = 8192;
constexpr int kBufferSize = 4096; // larger than anything the plug-in writes through a pointer

class HostCallFuzz
{
public:
  HostCallFuzz(VstPluginEntryProc entry, uint64_t randomStart)
    : mRandom(randomStart), mEffect(entry), mBuffer(kBufferSize),
      mFloats(4, std::vector<float>(kMaxFrames)), mDoubles(4, std::vector<double>(kMaxFrames))
  {
  }

  bool Run(int calls)
  {
    if (!mEffect.IsOpen())
      return false;
    mEffect.Start(44100.0, 512);
    mOwnBank = mEffect.GetChunk(true);
    mOwnProgram = mEffect.GetChunk(false);
    for (int call = 0; call < calls; ++call)
      OneCall();
    mEffect.Close();
    return true;
  }

private:
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(mRandom() % n); }

  VstIntPtr OddValue()
  {
    static constexpr VstIntPtr kOdd[] = {-1, 0, 1, 2, 7, 15, 16, 63, 64, 65, 127, 128, 255, 256, 4096, 65536,
                                         std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<VstIntPtr>::max()};
    if (Below(4) == 0)
      return static_cast<VstIntPtr>(mRandom());
    return kOdd[Below(sizeof kOdd / sizeof kOdd[0])];
  }

  float OddFloat()
  {
    static constexpr float kOdd[] = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, 1e-30f, 1e30f, 44100.0f, 192000.0f,
                                     std::numeric_limits<float>::quiet_NaN(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::denorm_min()};
    if (Below(3) == 0)
      return static_cast<float>(Below(100001)) / 100000.0f;
    return kOdd[Below(sizeof kOdd / sizeof kOdd[0])];
  }

  // A buffer of text or bytes, or null where the pointer may be left out.
  void* Pointer(bool optional)
  {
    if (optional && Below(5) == 0)
      return nullptr;
    const uint32_t length = Below(kBufferSize - 1);
    for (uint32_t i = 0; i < length; ++i)
      mBuffer[i] = static_cast<char>(Below(3) == 0 ? Below(256) : 'a' + Below(26));
    mBuffer[length] = '\0';
    return mBuffer.data();
  }

  void OneCall()
  {
    switch (Below(10))
    {
    case 0:
    case 1:
    case 2: Dispatch(); break;
    case 3: mEffect.Effect()->setParameter(mEffect.Effect(), static_cast<VstInt32>(OddValue() % 64), OddFloat()); break;
    case 4: mEffect.Effect()->getParameter(mEffect.Effect(), static_cast<VstInt32>(OddValue() % 64)); break;
    case 5: SetChunk(); break;
    case 6: Events(); break;
    default: Process(); break;
    }
  }

  void Dispatch()
  {
    VstInt32 opcode = static_cast<VstInt32>(Below(81));
    if (opcode == kEffClose)
      opcode = kEffIdle;
    const auto index = static_cast<VstInt32>(OddValue());
    VstIntPtr value = OddValue();
    void* ptr = Pointer(true);
    switch (opcode)
    {
    case kEffEditOpen: ptr = nullptr; break; // no window to open into
    case kEffSetChunk: SetChunk(); return;
    case kEffProcessEvents: Events(); return;
    case kEffSetBlockSize: value = static_cast<VstIntPtr>(Below(kMaxFrames + 2)); break;
    default: break;
    }
    mEffect.Dispatch(opcode, index, value, ptr, OddFloat());
  }

  void SetChunk()
  {
    const bool bank = Below(2) == 0;
    std::vector<uint8_t> bytes = bank ? mOwnBank : mOwnProgram;
    switch (Below(4))
    {
    case 0: // garbage
      bytes.resize(Below(2048));
      for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(Below(256));
      break;
    case 1: // cut short
      bytes.resize(bytes.empty() ? 0 : Below(static_cast<uint32_t>(bytes.size())));
      break;
    case 2: // a few bytes damaged
      for (int i = 0, n = static_cast<int>(Below(8)) + 1; i < n && !bytes.empty(); ++i)
        bytes[Below(static_cast<uint32_t>(bytes.size()))] = static_cast<uint8_t>(Below(256));
      break;
    default: break; // the plug-in's own
    }
    void* data = bytes.data();
    if (bytes.empty())
      data = Below(2) ? nullptr : static_cast<void*>(mBuffer.data());
    mEffect.Dispatch(kEffSetChunk, bank ? 0 : 1, static_cast<VstIntPtr>(bytes.size()), data);
  }

  void Events()
  {
    const int count = static_cast<int>(Below(300));
    for (int i = 0; i < count; ++i)
      mEffect.QueueMidi(static_cast<int>(OddValue() % kMaxFrames), static_cast<uint8_t>(Below(256)),
                        static_cast<uint8_t>(Below(256)), static_cast<uint8_t>(Below(256)));
    mEffect.DeliverQueuedMidi();
  }

  void Process()
  {
    const auto frames = static_cast<VstInt32>(Below(8) == 0 ? Below(kMaxFrames + 1) : Below(1025));
    AEffect* effect = mEffect.Effect();
    switch (Below(3))
    {
    case 0:
    {
      double* in[2] = {mDoubles[0].data(), mDoubles[1].data()};
      double* out[2] = {mDoubles[2].data(), mDoubles[3].data()};
      effect->processDoubleReplacing(effect, in, out, frames);
      break;
    }
    case 1:
    {
      float* in[2] = {mFloats[0].data(), mFloats[1].data()};
      float* out[2] = {mFloats[2].data(), mFloats[3].data()};
      effect->processReplacing(effect, in, out, frames);
      break;
    }
    default:
    {
      float* in[2] = {mFloats[0].data(), mFloats[1].data()};
      float* out[2] = {mFloats[2].data(), mFloats[3].data()};
      effect->process(effect, in, out, frames);
      break;
    }
    }
  }

  std::mt19937_64 mRandom;
  VstHostEffect mEffect;
  std::vector<char> mBuffer;
  std::vector<std::vector<float>> mFloats;
  std::vector<std::vector<double>> mDoubles;
  std::vector<uint8_t> mOwnBank;
  std::vector<uint8_t> mOwnProgram;
};

} // namespace

int main(int argc, char** argv)
{
  if (argc != 5)
  {
    std::fprintf(stderr, "usage: %s <library> <first random start> <runs> <calls per run>\n", argv[0]);
    return 2;
  }
  // The plug-in writes its settings file: into a folder of this run, never the user's, removed
  // when the run ends (after the library, declared below, is gone).
  struct RunHome
  {
    std::string mPath = (std::filesystem::temp_directory_path() / "gantrix-hostfuzz-XXXXXX").string();
    ~RunHome()
    {
      std::error_code ignored;
      std::filesystem::remove_all(mPath, ignored);
    }
  } home;
  if (!mkdtemp(home.mPath.data()))
    return 2;
  setenv("HOME", home.mPath.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home.mPath + "/.config").c_str(), 1);
  unsetenv("DISPLAY");

  VstPluginLibrary library(argv[1]);
  if (!library.IsLoaded())
  {
    std::fprintf(stderr, "cannot load %s: %s\n", argv[1], library.Error().c_str());
    return 2;
  }
  const uint64_t first = std::strtoull(argv[2], nullptr, 10);
  const long runs = std::strtol(argv[3], nullptr, 10);
  const int calls = static_cast<int>(std::strtol(argv[4], nullptr, 10));
  for (long run = 0; run < runs; ++run)
  {
    const uint64_t randomStart = first + static_cast<uint64_t>(run);
    std::printf("random start %llu: %d calls\n", static_cast<unsigned long long>(randomStart), calls);
    std::fflush(stdout);
    HostCallFuzz fuzz(library.Entry(), randomStart);
    if (!fuzz.Run(calls))
    {
      std::fprintf(stderr, "the plug-in did not open\n");
      return 1;
    }
  }
  std::printf("%ld runs of %d calls: no fault\n", runs, calls);
  return 0;
}
