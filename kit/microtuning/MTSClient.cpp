/*
 * Gives the plug-in tuning from an external master library, falling back to standard tuning.
 * Library loads the library on first use, once per process, and binds each export it finds. Each
 * client only points at that shared record. Every query goes through OnlineTable, which answers
 * only when the table export, the master check and a present master all agree; otherwise the query
 * answers as A4 = 440 Hz in twelve equal steps.
 */
#include "MTSClient.h"

#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <mutex>

namespace {

constexpr const char* kDefaultLibraryPath = "/usr/local/lib/libMTS.so";

// The master library's exports; any of them may be missing from an old library.
struct MasterLibrary
{
  void* mHandle = nullptr;
  void (*mRegisterClient)() = nullptr;
  void (*mDeregisterClient)() = nullptr;
  bool (*mHasMaster)() = nullptr;
  bool (*mShouldFilterNote)(char, char) = nullptr;
  const double* (*mGetTuningTable)() = nullptr;
  const char* (*mGetScaleName)() = nullptr;
};

template <class Function>
void Bind(void* handle, const char* name, Function* function)
{
  *function = reinterpret_cast<Function>(dlsym(handle, name));
}

const MasterLibrary& Library()
{
  static MasterLibrary library;
  static std::once_flag loaded;
  // call_once loads the library exactly once, even when several clients register at the same time.
  // A failed load leaves every pointer null, and it is not retried. RTLD_LOCAL keeps the library's
  // symbols from resolving code loaded later.
  std::call_once(loaded, [] {
    library.mHandle = dlopen(MTS_LibraryPath(), RTLD_NOW | RTLD_LOCAL);
    if (!library.mHandle)
      return;
    Bind(library.mHandle, "MTS_RegisterClient", &library.mRegisterClient);
    Bind(library.mHandle, "MTS_DeregisterClient", &library.mDeregisterClient);
    Bind(library.mHandle, "MTS_HasMaster", &library.mHasMaster);
    Bind(library.mHandle, "MTS_ShouldFilterNote", &library.mShouldFilterNote);
    Bind(library.mHandle, "MTS_GetTuningTable", &library.mGetTuningTable);
    Bind(library.mHandle, "MTS_GetScaleName", &library.mGetScaleName);
  });
  return library;
}

// The master's table when the client is online: library loaded, table present, master there.
const double* OnlineTable(const MasterLibrary& library)
{
  if (!library.mHandle || !library.mGetTuningTable || !library.mHasMaster)
    return nullptr;
  // The table is fetched before the master is asked about; either one missing means offline.
  const double* table = library.mGetTuningTable();
  return table && library.mHasMaster() ? table : nullptr;
}

double StandardFrequency(int note)
{
  // Twelve equal steps from A4 = MIDI note 69 at 440 Hz: note 81 gives 880 Hz and note 57 gives
  // 220 Hz.
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

} // namespace

struct MTSClient
{
  const MasterLibrary* mLibrary;
};

const char* MTS_LibraryPath()
{
  const char* override = std::getenv("GANTRIX_TEST_MTS_LIBRARY");
  // An empty variable counts as unset.
  return override && *override ? override : kDefaultLibraryPath;
}

MTSClient* MTS_RegisterClient()
{
  const MasterLibrary& library = Library();
  auto* client = new MTSClient{&library};
  if (library.mRegisterClient)
    library.mRegisterClient();
  return client;
}

void MTS_DeregisterClient(MTSClient* client)
{
  if (!client)
    return;
  if (client->mLibrary->mDeregisterClient)
    client->mLibrary->mDeregisterClient();
  delete client;
}

bool MTS_HasMaster(MTSClient* client)
{
  return client && OnlineTable(*client->mLibrary) != nullptr;
}

double MTS_NoteToFrequency(MTSClient* client, char midiNote, char /*midiChannel*/)
{
  const double* table = client ? OnlineTable(*client->mLibrary) : nullptr;
  // Masking maps any char into 0 to 127, so a negative note cannot index outside the 128-entry
  // range: -1 becomes 127. The channel is not used.
  return table ? table[midiNote & 127] : StandardFrequency(midiNote & 127);
}

bool MTS_ShouldFilterNote(MTSClient* client, char midiNote, char midiChannel)
{
  if (!client || !OnlineTable(*client->mLibrary) || !client->mLibrary->mShouldFilterNote)
    return false;
  // Offline, or when the export is missing, no note is filtered.
  return client->mLibrary->mShouldFilterNote(static_cast<char>(midiNote & 127), midiChannel);
}

const char* MTS_GetScaleName(MTSClient* client)
{
  if (!client || !OnlineTable(*client->mLibrary) || !client->mLibrary->mGetScaleName)
    return "12-TET";
  const char* name = client->mLibrary->mGetScaleName();
  return name ? name : "12-TET";
}
