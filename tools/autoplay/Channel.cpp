/*
 * Runs the game as a child process and talks to it over two pipes, commands to its standard input
 * and answers from its standard output. A command goes out as one line through write, and answer
 * takes the next whole line from readLine and parses it. Bytes read past that line wait in
 * buffer_, so commands and answers must stay paired one to one. Failures on either pipe surface as
 * exceptions.
 */
#include "Channel.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace autoplay {

ProcessChannel::ProcessChannel(const std::string& program, const std::string& dataDir, const std::string& seed) {
  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
  std::vector<std::string> args = {program, "--headless", "--data", dataDir};
  if (!seed.empty()) args.insert(args.end(), {"--seed", seed});
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork: " + std::string(std::strerror(errno)));
  if (pid_ == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    // An inherited copy of in[1] would keep the child from ever seeing end of input.
    for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    // Standard output is already the answer pipe here, so the message goes to stderr.
    std::fprintf(stderr, "autoplay: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  to_ = in[1];
  from_ = out[0];
  ::signal(SIGPIPE, SIG_IGN);
}

ProcessChannel::~ProcessChannel() {
  if (pid_ > 0) close();
}

std::string ProcessChannel::readLine() {
  for (;;) {
    auto nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      // Only the returned line is removed: "a\nb" gives "a" and keeps "b" for the next call.
      buffer_.erase(0, nl + 1);
      return line;
    }
    char chunk[65536];
    ssize_t n = ::read(from_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("the game stopped answering");
    buffer_.append(chunk, size_t(n));
  }
}

void ProcessChannel::write(const std::string& out) {
  for (size_t done = 0; done < out.size();) {
    ssize_t n = ::write(to_, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // With SIGPIPE ignored, a vanished reader shows up here as a failed write.
    if (n <= 0) throw std::runtime_error("the game stopped listening");
    done += size_t(n);
  }
}

Json ProcessChannel::answer() {
  // With exceptions off, bad JSON comes back as a discarded value.
  Json a = Json::parse(readLine(), nullptr, false);
  if (a.is_discarded()) throw std::runtime_error("the game answered something that is not JSON");
  // The game's own exit prints one more line; a player never asks for it.
  if (a.is_object() && a.contains("exit")) throw std::runtime_error("the game exited");
  return a;
}

Json ProcessChannel::send(const std::string& line) {
  write(line + "\n");
  return answer();
}

std::vector<Json> ProcessChannel::sendAll(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  write(out);
  std::vector<Json> answers;
  for (size_t i = 0; i < lines.size(); ++i) answers.push_back(answer());
  return answers;
}

int ProcessChannel::close() {
  if (pid_ <= 0) return 0;
  if (to_ >= 0) {
    const char quit[] = "quit\n";
    (void)!::write(to_, quit, sizeof quit - 1);
    ::close(to_);
    to_ = -1;
  }
  int status = 0;
  // from_ stays open until the child is reaped, so its closing line still has a reader.
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  if (from_ >= 0) ::close(from_), from_ = -1;
  // Death by signal 9 gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace autoplay
