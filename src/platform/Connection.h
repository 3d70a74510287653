#pragma once
// The hook of one handler on a node, the stage, the clock or the application's lifecycle:
// the handler goes when its connection does, so its owner keeps no ids to take off by hand.
#include <functional>
#include <memory>
#include <utility>

namespace sc {

class [[nodiscard]] Connection {
 public:
  // What a source hands out: the way to take one of its handlers off, by id. The source
  // holds the only strong reference, so a connection outliving its source does nothing.
  using Unhook = std::function<void(int id)>;

  Connection() = default;
  Connection(std::weak_ptr<const Unhook> source, int id) : source_(std::move(source)), id_(id) {}
  ~Connection() { disconnect(); }
  Connection(Connection&& o) noexcept : source_(std::move(o.source_)), id_(o.id_) { o.source_.reset(); }
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      disconnect();
      source_ = std::move(o.source_);
      id_ = o.id_;
      o.source_.reset();
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Takes the handler off now.
  void disconnect() {
    if (auto unhook = source_.lock()) (*unhook)(id_);
    source_.reset();
  }
  // Lets the handler stay for as long as its source lives.
  void keep() { source_.reset(); }
  bool connected() const { return !source_.expired(); }

 private:
  std::weak_ptr<const Unhook> source_;
  int id_ = 0;
};

}  // namespace sc
