#pragma once
// A small HTTP server on 127.0.0.1 for tests, on a port the system chooses. It serves one
// connection at a time on a thread of its own and does with it what the test's handler
// says: answer, answer endlessly, or keep the connection open without a word until the
// client hangs up or the server stops (the server counts the clients that hung up on it).

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TestHttpServer
{
public:
  // One accepted connection, its request (the lines up to the empty line) already read.
  class Connection
  {
  public:
    Connection(int socket, int stopFd, std::string request, std::atomic<int>* hangUps)
      : mSocket(socket), mStopFd(stopFd), mRequest(std::move(request)), mHangUps(hangUps)
    {
    }
    const std::string& Request() const { return mRequest; }
    // Sends all bytes; false once the client has gone or the server stops.
    bool Send(const std::string& bytes);
    // Blocks until the server stops (the client is never answered).
    void WaitForStop();
    // Blocks until the client hangs up (true; the server counts it) or the server stops
    // (false). The client is never answered.
    bool WaitForHangUp();

  private:
    int mSocket;
    int mStopFd;
    std::string mRequest;
    std::atomic<int>* mHangUps;
  };
  using Handler = std::function<void(Connection&)>;

  // A reply with the status, the extra header lines ("Name: value\r\n" each) and the body.
  static Handler Reply(int status, std::string body, std::string extraHeaders = "");
  // Accepts, reads the request and never answers; lets go once the client hangs up.
  static Handler Silence();
  // Status 200 and a body of digits without end, until the client hangs up.
  static Handler EndlessBody();

  explicit TestHttpServer(Handler handler);
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  int Port() const { return mPort; }
  // "http://127.0.0.1:<port>" followed by path.
  std::string Url(const std::string& path) const;
  // The requests received so far.
  std::vector<std::string> Requests() const;
  // How many clients hung up on a connection the server kept silent (Silence).
  int HangUps() const { return mHangUps.load(); }

private:
  void Serve();

  Handler mHandler;
  int mListenSocket = -1;
  int mStopFd = -1;
  int mPort = 0;
  mutable std::mutex mMutex;
  std::vector<std::string> mRequests;
  std::atomic<int> mHangUps{0};
  std::thread mThread;
};
