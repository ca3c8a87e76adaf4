#include "JackServer.h"

#include <jack/jack.h>

// Opens a throwaway client that may not start a server and closes it at once; whether the open
// succeeds is the answer.
bool JackServerAnswers()
{
  jack_status_t status{};
  jack_client_t* client = jack_client_open("Gantrix probe", JackNoStartServer, &status);
  if (!client)
    return false;
  jack_client_close(client);
  return true;
}
