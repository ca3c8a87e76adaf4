/*
 * Starts a private JACK server on the dummy driver and a private PulseAudio server with a null
 * sink as child processes. Each Start returns only once polling under WaitUntil shows that clients
 * can reach the server. JACK is probed by opening and closing a throwaway client that may not
 * start a server itself. Pulse is probed by running pactl against the server's socket and looking
 * for the null sink. Pactl runs a fresh ChildProcess per call and uses the folder and address that
 * Start sets, so it must come after Start.
 */
#include "PrivateServers.h"

#include <jack/jack.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace {

bool JackAnswers(const std::string& server)
{
  // libjack reports every refused connection on stderr: quiet while polling.
  jack_set_error_function([](const char*) {});
  jack_set_info_function([](const char*) {});
  jack_status_t status{};
  const std::string name = "gxwait-" + std::to_string(getpid());
  // The client name carries the process id, so two test programs polling at once do not collide on
  // the name.
  jack_client_t* client =
    jack_client_open(name.c_str(), static_cast<jack_options_t>(JackNoStartServer | JackServerName), &status,
                     server.c_str());
  if (client)
    jack_client_close(client);
  jack_set_error_function(nullptr);
  jack_set_info_function(nullptr);
  return client != nullptr;
}

} // namespace

std::string PrivateJackServer::StableName(const std::string& purpose)
{
  // The same build directory and purpose always give the same name; the hash is cut to a suffix
  // below 100000, so purpose "audio" yields "gx-audio-" followed by that number.
  return "gx-" + purpose + "-" + std::to_string(std::hash<std::string>{}(GX_BINARY_DIR) % 100000);
}

bool PrivateJackServer::Start(const std::string& name, int period, const std::string& logPath, int rate)
{
  mName = name;
  mPeriod = period;
  mRate = rate;
  if (!mProcess.Start({"jackd", "-n", name, "-r", "-d", "dummy", "-r", std::to_string(rate), "-p",
                       std::to_string(period)},
                      {{"JACK_NO_START_SERVER", "1"}}, logPath))
    return false;
  return WaitUntil([&] { return mProcess.Running() && JackAnswers(name); });
}

void PrivateJackServer::Kill()
{
  mProcess.Signal(SIGKILL);
  mProcess.WaitExit();
}

bool PrivatePulseServer::Start(const std::string& folder)
{
  mFolder = folder;
  const std::string runtime = folder + "/runtime";
  std::filesystem::create_directories(runtime);
  // chmod runs after create_directories so the runtime folder ends up owner-only whatever the
  // process umask was.
  chmod(runtime.c_str(), 0700);
  const std::string socket = runtime + "/pulse/native";
  mAddress = "unix:" + socket;
  if (!mProcess.Start({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                       "-L", "module-null-sink", "-L", "module-native-protocol-unix"},
                      {{"XDG_RUNTIME_DIR", runtime}, {"HOME", folder}, {"PULSE_RUNTIME_PATH", runtime + "/pulse"}},
                      folder + "/pulseaudio.log"))
    return false;
  return WaitUntil([&] { return mProcess.Running() && Pactl("list short sinks").find("null") != std::string::npos; });
}

std::string PrivatePulseServer::Pactl(const std::string& arguments) const
{
  std::vector<std::string> argv = {"pactl"};
  size_t from = 0;
  // Splits on single spaces: "list short sinks" becomes pactl list short sinks, and two spaces in
  // a row would pass an empty argument.
  while (from < arguments.size())
  {
    const size_t blank = arguments.find(' ', from);
    argv.push_back(arguments.substr(from, blank == std::string::npos ? std::string::npos : blank - from));
    from = blank == std::string::npos ? arguments.size() : blank + 1;
  }
  ChildProcess pactl;
  if (!pactl.Start(argv, {{"PULSE_SERVER", mAddress}}, mFolder + "/pactl.log"))
    return {};
  if (!pactl.WaitExit())
    return {};
  // A failed start or wait gives an empty string, which makes Start's search for "null" fail and
  // keeps it polling.
  return pactl.Log();
}
