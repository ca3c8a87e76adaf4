/*
 * The constructor binds to port 0 on loopback, reads back the port the system chose and starts
 * Serve on a thread. Serve accepts one client at a time, reads its request, records it, hands a
 * Connection to the handler, then closes the socket. Every blocking wait polls together with an
 * eventfd that the destructor writes to; nothing reads it, so it stays readable and every later
 * wait returns at once, letting the thread leave Serve.
 */
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace {

// Reading stops once at least this many bytes came with no empty line.
constexpr size_t kMaxRequestBytes = 16384;

const char* ReasonOf(int status)
{
  switch (status)
  {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    default:
      return "Status";
  }
}

// Waits until the socket is readable (true) or the server stops (false).
bool WaitReadable(int socket, int stopFd)
{
  for (;;)
  {
    pollfd fds[2] = {{socket, POLLIN, 0}, {stopFd, POLLIN, 0}};
    // No timeout: only data or the stop wakes it.
    if (poll(fds, 2, -1) < 0)
    {
      if (errno == EINTR)
        continue;
      return false;
    }
    // The stop wins when both are ready.
    if (fds[1].revents)
      return false;
    return true;
  }
}

} // namespace

bool TestHttpServer::Connection::Send(const std::string& bytes)
{
  size_t sent = 0;
  while (sent < bytes.size())
  {
    pollfd fds[2] = {{mSocket, POLLOUT, 0}, {mStopFd, POLLIN, 0}};
    // An EINTR from poll falls through to send, which then returns EAGAIN and loops.
    if (poll(fds, 2, -1) < 0 && errno != EINTR)
      return false;
    if (fds[1].revents)
      return false;
    // MSG_NOSIGNAL turns a closed client into an error instead of SIGPIPE; MSG_DONTWAIT keeps a
    // full buffer from blocking past a stop.
    const ssize_t n = send(mSocket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
      continue;
    if (n <= 0)
      return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

void TestHttpServer::Connection::WaitForStop()
{
  pollfd fd = {mStopFd, POLLIN, 0};
  while (poll(&fd, 1, -1) < 0 && errno == EINTR)
  {
  }
}

bool TestHttpServer::Connection::WaitForHangUp()
{
  char buffer[256];
  while (WaitReadable(mSocket, mStopFd))
  {
    // Bytes the client sends are thrown away; only end of stream or an error counts as hanging up.
    const ssize_t n = recv(mSocket, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
    {
      mHangUps->fetch_add(1);
      return true;
    }
  }
  return false;
}

TestHttpServer::Handler TestHttpServer::Reply(int status, std::string body, std::string extraHeaders)
{
  // Captures by value, as the handler runs after Reply returns; extra headers go before
  // Content-Length.
  return [=](Connection& connection) {
    connection.Send("HTTP/1.1 " + std::to_string(status) + " " + ReasonOf(status) + "\r\n" + extraHeaders +
                    "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
  };
}

TestHttpServer::Handler TestHttpServer::Silence()
{
  return [](Connection& connection) { connection.WaitForHangUp(); };
}

TestHttpServer::Handler TestHttpServer::EndlessBody()
{
  return [](Connection& connection) {
    if (!connection.Send("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n"))
      return;
    // No Content-Length, so the body ends only when Send fails.
    const std::string digits(4096, '1');
    while (connection.Send(digits))
    {
    }
  };
}

TestHttpServer::TestHttpServer(Handler handler) : mHandler(std::move(handler))
{
  mListenSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  mStopFd = eventfd(0, EFD_CLOEXEC);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  // On any failure whatever was opened is closed and no thread is started.
  if (mListenSocket < 0 || mStopFd < 0 || bind(mListenSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(mListenSocket, 8) != 0 || getsockname(mListenSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
  {
    if (mListenSocket >= 0)
      close(mListenSocket);
    if (mStopFd >= 0)
      close(mStopFd);
    throw std::runtime_error("the test HTTP server cannot listen on 127.0.0.1");
  }
  mPort = ntohs(address.sin_port);
  mThread = std::thread([this] { Serve(); });
}

TestHttpServer::~TestHttpServer()
{
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(mStopFd, &one, sizeof one);
  // Joins before closing, so the thread never polls closed descriptors.
  mThread.join();
  close(mListenSocket);
  close(mStopFd);
}

std::string TestHttpServer::Url(const std::string& path) const
{
  return "http://127.0.0.1:" + std::to_string(mPort) + path;
}

std::vector<std::string> TestHttpServer::Requests() const
{
  std::lock_guard<std::mutex> lock(mMutex);
  return mRequests;
}

void TestHttpServer::Serve()
{
  while (WaitReadable(mListenSocket, mStopFd))
  {
    const int socket = accept4(mListenSocket, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0)
      continue;
    std::string request;
    char buffer[1024];
    // Stops at the empty line, the size bound, end of stream or the stop; even a partial request
    // is recorded and handed on.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes &&
           WaitReadable(socket, mStopFd))
    {
      const ssize_t n = recv(socket, buffer, sizeof buffer, 0);
      if (n <= 0)
        break;
      request.append(buffer, static_cast<size_t>(n));
    }
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mRequests.push_back(request);
    }
    Connection connection(socket, mStopFd, request, &mHangUps);
    mHandler(connection);
    // Shutdown first so the client sees the end of the connection.
    shutdown(socket, SHUT_RDWR);
    close(socket);
  }
}
