// gx-vsthost: loads a VST2 plug-in library, prints its record and names, and plays it with
// the host's transport running, printing the MIDI it sends with sample positions.
//
//   gx-vsthost [options] PLUGIN.so
//     --legacy-main        open through "main" instead of "VSTPluginMain"
//     --rate HZ            sample rate (44100)
//     --block FRAMES       block size (512)
//     --tempo BPM          host tempo (120)
//     --seconds S          play S seconds with the transport running (0: only print the record)
//     --param INDEX=VALUE  set a parameter (normalised) before playing; may repeat
//     --load-chunk FILE    hand FILE to the plug-in as its program chunk before playing
//     --save-chunk FILE    write the plug-in's program chunk to FILE at the end
//     --editor             open the editor in a window of the host's (X11) and play until
//                          "quit" or the end of the input; prints "editor open 0xWINDOW" once it
//                          shows, then answers one line for each command on standard input:
//                            param I        "param I VALUE DISPLAY" (normalised value)
//                            set I V        sets parameter I to the normalised value V
//                            program N      selects program N
//                            chunk FILE     writes the program chunk to FILE: "chunk BYTES"
//                            click X Y      a left click at window coordinates X, Y
//                            edits          what the plug-in told: "edits b:I a:I=V e:I ..."
//                            quit           closes the editor and the effect
//                          and follows the editor's size-window requests ("size window W x H")
//     --idle-hz HZ         editor-idle requests a second in editor mode (30; 0: none)

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "EditorMode.h"
#include "VstHost.h"

namespace {

std::string FourChars(VstInt32 code)
{
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8)
    text += static_cast<char>((code >> shift) & 0xFF);
  return text;
}

void PrintRecord(VstHostEffect& effect)
{
  const AEffect* record = effect.Effect();
  std::printf("effect      %s\n", effect.GetString(kEffGetEffectName).c_str());
  std::printf("vendor      %s\n", effect.GetString(kEffGetVendorString).c_str());
  std::printf("product     %s\n", effect.GetString(kEffGetProductString).c_str());
  std::printf("id          %s  version %d  vendor version %ld\n", FourChars(record->uniqueID).c_str(), record->version,
              static_cast<long>(effect.Dispatch(kEffGetVendorVersion)));
  std::printf("programs    %d  parameters %d  inputs %d  outputs %d\n", record->numPrograms, record->numParams,
              record->numInputs, record->numOutputs);
  std::printf("flags       0x%x  category %ld  delay %d\n", record->flags,
              static_cast<long>(effect.Dispatch(kEffGetPlugCategory)), record->initialDelay);
  ERect* rect = nullptr;
  if (effect.Dispatch(kEffEditGetRect, 0, 0, &rect) && rect)
    std::printf("editor      %d x %d\n", rect->right - rect->left, rect->bottom - rect->top);
  for (int i = 0; i < record->numParams; ++i)
    std::printf("param %2d    %-20s %s %s\n", i, effect.GetString(kEffGetParamName, i).c_str(),
                effect.ParameterDisplay(i).c_str(), effect.GetString(kEffGetParamLabel, i).c_str());
}

} // namespace

int main(int argc, char** argv)
{
  const char* entryName = "VSTPluginMain";
  double rate = 44100.0;
  int block = 512;
  double tempo = 120.0;
  double seconds = 0.0;
  std::vector<std::pair<int, float>> params;
  std::string loadChunk, saveChunk, path;
  bool editor = false;
  EditorModeOptions editorOptions;

  for (int i = 1; i < argc; ++i)
  {
    const std::string arg = argv[i];
    auto next = [&]() -> const char* {
      if (i + 1 >= argc)
      {
        std::fprintf(stderr, "gx-vsthost: %s needs a value\n", arg.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--legacy-main")
      entryName = "main";
    else if (arg == "--rate")
      rate = std::atof(next());
    else if (arg == "--block")
      block = std::atoi(next());
    else if (arg == "--tempo")
      tempo = std::atof(next());
    else if (arg == "--seconds")
      seconds = std::atof(next());
    else if (arg == "--param")
    {
      int index = 0;
      float value = 0.0f;
      if (std::sscanf(next(), "%d=%f", &index, &value) != 2)
      {
        std::fprintf(stderr, "gx-vsthost: --param takes INDEX=VALUE\n");
        return 2;
      }
      params.emplace_back(index, value);
    }
    else if (arg == "--load-chunk")
      loadChunk = next();
    else if (arg == "--save-chunk")
      saveChunk = next();
    else if (arg == "--editor")
      editor = true;
    else if (arg == "--idle-hz")
      editorOptions.mIdleHz = std::atoi(next());
    else if (!arg.empty() && arg[0] != '-')
      path = arg;
    else
    {
      std::fprintf(stderr, "gx-vsthost: unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  if (path.empty() || block <= 0 || rate <= 0.0)
  {
    std::fprintf(stderr, "usage: gx-vsthost [--legacy-main] [--rate HZ] [--block FRAMES] [--tempo BPM] "
                         "[--seconds S] [--param I=V] [--load-chunk FILE] [--save-chunk FILE] [--editor] "
                         "[--idle-hz HZ] PLUGIN.so\n");
    return 2;
  }

  VstPluginLibrary library(path);
  if (!library.IsLoaded())
  {
    std::fprintf(stderr, "gx-vsthost: cannot load %s: %s\n", path.c_str(), library.Error().c_str());
    return 1;
  }
  VstHostEffect effect(library.Entry(entryName));
  if (!effect.IsOpen())
  {
    std::fprintf(stderr, "gx-vsthost: %s gave no effect through %s\n", path.c_str(), entryName);
    return 1;
  }
  effect.Start(rate, block);
  PrintRecord(effect);

  if (!loadChunk.empty())
  {
    std::ifstream in(loadChunk, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
    {
      std::fprintf(stderr, "gx-vsthost: cannot read %s\n", loadChunk.c_str());
      return 1;
    }
    std::printf("set chunk   %zu bytes: %s\n", bytes.size(), effect.SetChunk(bytes, false) ? "taken" : "refused");
  }
  for (const auto& [index, value] : params)
    effect.SetParameter(index, value);

  if (editor)
  {
    effect.Transport().mTempo = tempo;
    editorOptions.mSampleRate = rate;
    editorOptions.mBlockSize = block;
    const int code = RunEditorMode(effect, editorOptions);
    effect.Close();
    return code;
  }

  if (seconds > 0.0)
  {
    effect.Transport().mTempo = tempo;
    effect.Transport().mPlaying = true;
    effect.Run(static_cast<int64_t>(seconds * rate), block);
    for (const VstReceivedMidi& midi : effect.Received())
      std::printf("midi %10lld  %02x %3d %3d\n", static_cast<long long>(midi.mSamplePos), midi.mStatus, midi.mData1,
                  midi.mData2);
  }

  if (!saveChunk.empty())
  {
    const std::vector<uint8_t> bytes = effect.GetChunk(false);
    std::ofstream out(saveChunk, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
    {
      std::fprintf(stderr, "gx-vsthost: cannot write %s\n", saveChunk.c_str());
      return 1;
    }
  }
  effect.Close();
  return 0;
}
