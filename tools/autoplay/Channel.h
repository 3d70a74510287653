#pragma once
// The player's only way into the game: one line of the driver's command language out, one
// JSON answer back. The program speaks to a child process; a test may speak to a driver in
// its own process.
#include <string>
#include <sys/types.h>
#include <vector>

#include <nlohmann/json.hpp>

namespace autoplay {

using Json = nlohmann::json;

class Channel {
 public:
  virtual ~Channel() = default;
  // The answer to one command; an object with "error" when the game refused it.
  virtual Json send(const std::string& line) = 0;
  // The answers to several commands run one after the other.
  virtual std::vector<Json> sendAll(const std::vector<std::string>& lines) {
    std::vector<Json> out;
    for (const auto& l : lines) out.push_back(send(l));
    return out;
  }
};

// `spirecrawl --headless --data DIR [--seed N]` on two pipes.
class ProcessChannel : public Channel {
 public:
  ProcessChannel(const std::string& program, const std::string& dataDir, const std::string& seed);
  ~ProcessChannel() override;
  Json send(const std::string& line) override;
  // All the lines in one write and the answers read together: one round trip.
  std::vector<Json> sendAll(const std::vector<std::string>& lines) override;
  // Ends the game with `quit` and waits for it; its exit status.
  int close();

 private:
  std::string readLine();
  void write(const std::string& text);
  Json answer();
  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
  std::string buffer_;
};

}  // namespace autoplay
