// Plotters for the tests of job delivery: a TCP peer and a FIFO reader, each
// on a thread of its own, that take a job whole (at once or slowly), keep the
// connection open after it, talk back, or behave as a plotter that fails does
// (closes or resets half way, never reads, leaves).
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

// How a plotter on the network behaves once the job's connection is made.
struct PeerPlan {
  size_t takes = SIZE_MAX;  // bytes it reads before it goes (or, with keepsOpen, stops reading)
  size_t chunk = 4096;      // bytes read at a time
  int pauseMs = 0;          // between two reads: a slow but steady reader
  bool keepsOpen = false;   // never closes: holds the connection until release, reading no more
  bool resets = false;      // goes with a reset rather than a close
  int chatterMs = 0;        // while it holds, sends a byte back this often
  size_t stallAfter = SIZE_MAX;  // once it has read this many bytes, it stops reading for stallMs, then reads on
  int stallMs = 0;
};

// A listening socket on 127.0.0.1 that takes one connection and keeps what
// arrives. A small receive buffer (receiveBuffer bytes) keeps what the
// system acknowledges for the peer close to what the peer has read.
class Listener {
 public:
  explicit Listener(int receiveBuffer = 0) {
    if (pipe(release_) != 0) ADD_FAILURE() << "no pipe";
    descriptor_ = socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBuffer > 0) setsockopt(descriptor_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(descriptor_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(descriptor_, 1) != 0 ||
        getsockname(descriptor_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      ADD_FAILURE() << "no listening socket";
    port_ = ntohs(address.sin_port);
  }
  ~Listener() {
    release();
    if (reader_.joinable()) reader_.join();
    close(descriptor_);
    close(release_[0]);
    close(release_[1]);
  }
  // Reads what arrives until the other side closes, or until `limit` bytes
  // came (then closes its end with the rest unread); with hold it reads
  // nothing and keeps the connection until release.
  void accept(size_t limit = SIZE_MAX, bool hold = false) {
    PeerPlan plan;
    plan.takes = hold ? 0 : limit;
    plan.keepsOpen = hold;
    serve(plan);
  }
  // Serves one connection as the plan says, on a thread of its own. Returns
  // once the thread waits for it: a test that then forks a plot must not
  // fork while the new thread is still starting up, in the middle of an
  // allocation whose lock the child would inherit held.
  void serve(const PeerPlan& plan) {
    waiting_ = false;
    reader_ = std::thread([this, plan] {
      pollfd waiting[2] = {{descriptor_, POLLIN, 0}, {release_[0], POLLIN, 0}};
      waiting_ = true;
      if (poll(waiting, 2, 10000) < 1 || !(waiting[0].revents & POLLIN)) return;  // none came, or released
      int connection = ::accept(descriptor_, nullptr, nullptr);
      std::vector<char> chunk(plan.chunk);
      while (received_.size() < plan.takes) {
        ssize_t got = read(connection, chunk.data(), std::min(plan.chunk, plan.takes - received_.size()));
        if (got <= 0) break;
        const bool stall = received_.size() < plan.stallAfter && received_.size() + size_t(got) >= plan.stallAfter;
        received_.append(chunk.data(), size_t(got));
        arrived_ = received_.size();
        if (plan.pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(plan.pauseMs));
        if (stall) std::this_thread::sleep_for(std::chrono::milliseconds(plan.stallMs));
      }
      if (plan.keepsOpen) {
        holding_ = true;
        // Once the program has closed its end a send fails, but the peer
        // still holds its own until it is released: whether the program
        // waited for that is what a test asks.
        for (bool talking = plan.chatterMs > 0;;) {
          pollfd released{release_[0], POLLIN, 0};
          if (poll(&released, 1, talking ? plan.chatterMs : 10000) != 0 || !talking) break;
          talking = send(connection, "?", 1, MSG_NOSIGNAL) == 1;
        }
        holding_ = false;
      }
      if (plan.resets) {
        linger abort{1, 0};
        setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
      }
      close(connection);
    });
    while (!waiting_) std::this_thread::yield();
  }
  void release() { (void)!write(release_[1], "x", 1); }
  // Whether the peer still holds its connection open (keepsOpen).
  bool holding() const { return holding_; }
  // Bytes read so far, while the peer still reads.
  size_t arrived() const { return arrived_; }
  std::string received() {
    if (reader_.joinable()) reader_.join();
    return received_;
  }
  unsigned port() const { return port_; }
  void stop() {
    close(descriptor_);
    descriptor_ = -1;
  }

 private:
  int descriptor_;
  int release_[2] = {-1, -1};
  unsigned port_ = 0;
  std::thread reader_;
  std::string received_;
  std::atomic<bool> holding_{false};
  std::atomic<size_t> arrived_{0};
  std::atomic<bool> waiting_{false};  // the serving thread has started and waits for the connection
};

// A reader of a FIFO, opened before the job starts: it takes at most `limit`
// bytes, `chunk` at a time with a pause between, and then leaves. Once it
// has read stallAfter bytes it stops reading for stallMs, then reads on.
class FifoReader {
 public:
  FifoReader(const std::string& path, size_t limit, size_t chunk, int pauseMs, size_t stallAfter = SIZE_MAX,
             int stallMs = 0) {
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    EXPECT_GE(descriptor_, 0);
    fcntl(descriptor_, F_SETPIPE_SZ, 4096);
    reader_ = std::thread([=, this] {
      std::vector<char> buffer(chunk);
      while (received_ < limit) {
        pollfd waiting{descriptor_, POLLIN, 0};
        if (poll(&waiting, 1, 5000) != 1) break;
        ssize_t got = read(descriptor_, buffer.data(), std::min(chunk, limit - received_));
        if (got <= 0) break;
        const bool stall = received_ < stallAfter && received_ + size_t(got) >= stallAfter;
        received_ += size_t(got);
        if (pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        if (stall) std::this_thread::sleep_for(std::chrono::milliseconds(stallMs));
      }
      close(descriptor_);
    });
  }
  ~FifoReader() { received(); }
  size_t received() {
    if (reader_.joinable()) reader_.join();
    return received_;
  }

 private:
  int descriptor_ = -1;
  std::thread reader_;
  size_t received_ = 0;
};
