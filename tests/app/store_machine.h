#pragma once
// Real faults of the machine for store tests: a small disk that fills up or turns read-only
// (a tmpfs in a mount namespace of this test process), and file modes that bind (an ordinary
// user instead of root). Each says whether this machine allows it, so a test can skip.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace sc::test {

inline std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A file's size and a hash of its bytes: short enough to print when two differ.
inline std::string digest(const std::string& path) {
  std::string b = fileBytes(path);
  return std::to_string(b.size()) + ":" + std::to_string(std::hash<std::string>()(b));
}

// Every file of a folder that holds anything, with the digest of its bytes (an empty journal
// SQLite leaves behind holds nothing).
inline std::map<std::string, std::string> folderBytes(const std::string& dir) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.file_size(ec) > 0) out[e.path().filename().string()] = digest(e.path().string());
  return out;
}

inline int countNamed(const std::string& dir, const std::string& part) {
  int n = 0;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().filename().string().find(part) != std::string::npos) ++n;
  return n;
}

// Mounts made by this process stay in its own namespace and vanish with it.
inline bool privateMounts() {
  static const bool ok = ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return ok;
}

// A tmpfs of a few hundred kilobytes over `dir`.
class SmallDisk {
 public:
  SmallDisk(std::string dir, size_t bytes) : dir_(std::move(dir)) {
    std::filesystem::create_directories(dir_);
    std::string opts = "size=" + std::to_string(bytes) + ",mode=0700";
    mounted_ = privateMounts() && ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, opts.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  // Writes a filler file until the disk refuses another byte.
  void fill() {
    int fd = ::open((dir_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char block[4096] = {};
    while (::write(fd, block, sizeof block) > 0) {
    }
    while (::write(fd, block, 1) > 0) {
    }
    ::close(fd);
  }
  void unfill() { ::unlink((dir_ + "/filler").c_str()); }
  bool readOnly(bool on) {
    std::string opts = "mode=0700";
    return ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | (on ? MS_RDONLY : 0), opts.c_str()) == 0;
  }

 private:
  std::string dir_;
  bool mounted_ = false;
};

// While it lives, file access is checked as for an ordinary user (root passes every check).
// Files the test prepares for that user are handed over with `own`.
class PlainUser {
 public:
  static constexpr uid_t ID = 65534;
  PlainUser() {
    if (::geteuid() == 0) switched_ = ::setegid(ID) == 0 && ::seteuid(ID) == 0;
  }
  ~PlainUser() {
    if (switched_) {
      (void)::seteuid(0);
      (void)::setegid(0);
    }
  }
  static void own(const std::string& path) {
    if (::geteuid() == 0) (void)::chown(path.c_str(), ID, ID);
  }
  bool bound() const { return switched_ || ::geteuid() != 0; }

 private:
  bool switched_ = false;
};

}  // namespace sc::test
