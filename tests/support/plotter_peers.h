// Plotters for the tests of job delivery: a TCP peer and a FIFO reader, each
// on a thread of its own, that take a job whole or behave as a plotter that
// fails does (closes half way, never reads, leaves).
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

// A listening socket on 127.0.0.1 that takes one connection and keeps what
// arrives until the other side closes.
class Listener {
 public:
  Listener() {
    if (pipe(release_) != 0) ADD_FAILURE() << "no pipe";
    descriptor_ = socket(AF_INET, SOCK_STREAM, 0);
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
    reader_ = std::thread([this, limit, hold] {
      pollfd waiting{descriptor_, POLLIN, 0};
      if (poll(&waiting, 1, 10000) != 1) return;
      int connection = ::accept(descriptor_, nullptr, nullptr);
      if (hold) {
        pollfd released{release_[0], POLLIN, 0};
        poll(&released, 1, 10000);
      }
      char chunk[4096];
      while (!hold && received_.size() < limit) {
        ssize_t got = read(connection, chunk, std::min(sizeof chunk, limit - received_.size()));
        if (got <= 0) break;
        received_.append(chunk, size_t(got));
      }
      close(connection);
    });
  }
  void release() { (void)!write(release_[1], "x", 1); }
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
};

// A reader of a FIFO, opened before the job starts: it takes at most `limit`
// bytes, `chunk` at a time with a pause between, and then leaves.
class FifoReader {
 public:
  FifoReader(const std::string& path, size_t limit, size_t chunk, int pauseMs) {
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
        received_ += size_t(got);
        if (pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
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
