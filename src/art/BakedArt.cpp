// The art pack: writing the pictures the build drew into one file, and reading them back by
// key at start-up without drawing.
#include "art/BakedArt.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <unordered_map>

namespace sc::art {

namespace {

// File: magic, count, then per picture its key, size, smoothing and where its pixels lie;
// the pixels follow, run-length coded as 32-bit words (a count with the top bit set is a
// run of the one pixel after it, otherwise that many literal pixels follow).
constexpr char MAGIC[8] = {'S', 'C', 'A', 'R', 'T', '0', '0', '1'};
// The top bit marks a run, which leaves 31 bits for the count; encode therefore caps both runs and
// literal blocks at RUN - 1.
constexpr uint32_t RUN = 0x80000000u;
constexpr uint32_t MAX_SIDE = 1 << 14;

// One picture's index record. While packing, offset counts words from the start of the pixel data;
// in the file and after readIndex it counts bytes from the start of the file.
struct Entry {
  uint32_t w = 0, h = 0;
  bool smoothing = true;
  uint64_t offset = 0, words = 0;
};

// An open pack file with its index. The lock guards the file position as well as the maps, since
// load seeks and then reads.
struct Pack {
  std::mutex lock;
  std::FILE* file = nullptr;
  uint64_t fileSize = 0;
  std::unordered_map<std::string, Entry> index;
  std::vector<std::string> order;
  ~Pack() { close(); }
  void close() {
    if (file) std::fclose(file);
    file = nullptr;
    index.clear();
    order.clear();
  }
};

Pack& pack() {
  static Pack p;
  return p;
}

template <class T>
void put(std::string& out, T v) {
  // Values go out as their raw bytes in memory, so a pack must be read on a machine with the same
  // byte order.
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

template <class T>
bool get(std::FILE* f, T& v) {
  return std::fread(&v, sizeof v, 1, f) == 1;
}

// Appends the coded pixels to out. For example 7 7 7 7 1 2 becomes RUN|4, 7, then 2, 1, 2: five
// words for six pixels.
void encode(const std::vector<uint32_t>& px, std::vector<uint32_t>& out) {
  size_t i = 0, n = px.size();
  while (i < n) {
    size_t run = 1;
    while (i + run < n && px[i + run] == px[i] && run < RUN - 1) ++run;
    // A run costs two words, so runs shorter than three save nothing and go into the literals.
    // Failing this test also means no run of three starts at i, so the literal block below takes
    // at least one pixel and the loop moves on.
    if (run >= 3) {
      out.push_back(RUN | uint32_t(run));
      out.push_back(px[i]);
      i += run;
      continue;
    }
    // Literals up to the next run of three.
    size_t j = i;
    while (j < n && !(j + 2 < n && px[j] == px[j + 1] && px[j] == px[j + 2]) && j - i < RUN - 1) ++j;
    out.push_back(uint32_t(j - i));
    out.insert(out.end(), px.begin() + ptrdiff_t(i), px.begin() + ptrdiff_t(j));
    i = j;
  }
}

// Fills px, which the caller has already sized to the picture. Succeeds only when the words yield
// exactly that many pixels.
bool decode(const uint32_t* in, size_t words, std::vector<uint32_t>& px) {
  size_t o = 0, i = 0, n = px.size();
  while (i < words) {
    uint32_t head = in[i++];
    size_t count = head & ~RUN;
    // Checked before either kind of block is written, so a bad count cannot write past the end of
    // px.
    if (o + count > n) return false;
    if (head & RUN) {
      if (i >= words) return false;
      std::fill_n(px.begin() + ptrdiff_t(o), count, in[i++]);
    } else {
      if (i + count > words) return false;
      std::memcpy(px.data() + o, in + i, count * 4);
      i += count;
    }
    o += count;
  }
  return o == n;
}

bool readIndex(Pack& p) {
  std::FILE* f = p.file;
  char magic[8];
  uint32_t count = 0;
  if (std::fread(magic, 1, 8, f) != 8 || std::memcmp(magic, MAGIC, 8) != 0 || !get(f, count)) return false;
  for (uint32_t k = 0; k < count; ++k) {
    uint16_t len = 0;
    if (!get(f, len)) return false;
    std::string key(len, '\0');
    Entry e;
    uint8_t smooth = 0;
    if (std::fread(key.data(), 1, len, f) != len || !get(f, e.w) || !get(f, e.h) || !get(f, smooth) ||
        !get(f, e.offset) || !get(f, e.words))
      return false;
    e.smoothing = smooth != 0;
    // The offset is tested first so that the subtraction cannot wrap, and dividing the remaining
    // bytes by 4 avoids the overflow that words * 4 could cause.
    if (e.w == 0 || e.h == 0 || e.w > MAX_SIDE || e.h > MAX_SIDE || e.offset > p.fileSize ||
        e.words > (p.fileSize - e.offset) / 4)
      return false;
    // For a repeated key the first entry wins, and order lists the key once.
    if (p.index.emplace(key, e).second) p.order.push_back(key);
  }
  return true;
}

// Returns null on a short read or when the words do not decode to exactly w * h pixels. For the
// shared pack the caller must hold the lock.
CanvasPtr load(Pack& p, const Entry& e) {
  std::vector<uint32_t> words(e.words);
  if (std::fseek(p.file, long(e.offset), SEEK_SET) != 0 || std::fread(words.data(), 4, e.words, p.file) != e.words)
    return nullptr;
  auto c = std::make_shared<Canvas>(int(e.w), int(e.h));
  if (!decode(words.data(), words.size(), c->pixels)) return nullptr;
  c->smoothing = e.smoothing;
  c->touch();
  return c;
}

bool openPack(Pack& p, const std::string& path) {
  // The old pack is dropped before the new one is tried, so a failed open leaves no pack in use.
  p.close();
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return false;
  p.file = std::fopen(path.c_str(), "rb");
  p.fileSize = size;
  if (p.file && readIndex(p)) return true;
  p.close();
  return false;
}

}  // namespace

bool useBakedArt(const std::string& packPath) {
  Pack& p = pack();
  std::lock_guard g(p.lock);
  return openPack(p, packPath);
}

void stopBakedArt() {
  Pack& p = pack();
  std::lock_guard g(p.lock);
  p.close();
}

size_t bakedArtCount() {
  Pack& p = pack();
  std::lock_guard g(p.lock);
  return p.index.size();
}

CanvasPtr findBaked(const std::string& key) {
  Pack& p = pack();
  std::lock_guard g(p.lock);
  if (!p.file) return nullptr;
  auto it = p.index.find(key);
  return it == p.index.end() ? nullptr : load(p, it->second);
}

bool writeArtPack(const std::string& path, const std::vector<std::pair<std::string, CanvasPtr>>& pictures) {
  std::string head(MAGIC, 8);
  std::vector<uint32_t> data;
  std::vector<std::pair<const std::string*, Entry>> entries;
  for (auto& [key, c] : pictures) {
    // One unusable picture fails the whole pack, before any file is touched.
    if (!c || c->width <= 0 || c->height <= 0 || uint32_t(c->width) > MAX_SIDE || uint32_t(c->height) > MAX_SIDE ||
        c->pixels.size() != size_t(c->width) * c->height || key.size() > 0xFFFF)
      return false;
    Entry e{uint32_t(c->width), uint32_t(c->height), c->smoothing, data.size(), 0};
    encode(c->pixels, data);
    e.words = data.size() - e.offset;
    entries.emplace_back(&key, e);
  }
  put(head, uint32_t(entries.size()));
  size_t indexSize = 0;
  // These sizes must match the fields put below and read in readIndex: 27 bytes plus the key. A
  // single picture with an 8-letter key gives an index of 35 bytes, so after the 12 bytes of magic
  // and count the pixels start at byte 47.
  for (auto& [key, e] : entries) indexSize += 2 + key->size() + 4 + 4 + 1 + 8 + 8;
  const uint64_t base = head.size() + indexSize;
  for (auto& [key, e] : entries) {
    put(head, uint16_t(key->size()));
    head += *key;
    put(head, e.w);
    put(head, e.h);
    put(head, uint8_t(e.smoothing));
    // Turns the word offset within the data into a byte offset within the file.
    put(head, uint64_t(base + e.offset * 4));
    put(head, uint64_t(e.words));
  }
  // Written beside and renamed, so a reader never sees half a pack.
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(head.data(), std::streamsize(head.size()));
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size() * 4));
    if (!out) {
      std::remove(tmp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) std::remove(tmp.c_str());
  return !ec;
}

std::vector<std::pair<std::string, CanvasPtr>> readArtPack(const std::string& path) {
  // A pack of its own, so reading a file here neither needs the shared lock nor disturbs the pack
  // in use.
  Pack p;
  std::vector<std::pair<std::string, CanvasPtr>> out;
  if (!openPack(p, path)) return out;
  for (auto& key : p.order) {
    CanvasPtr c = load(p, p.index.at(key));
    // All or nothing: one damaged picture discards those already read.
    if (!c) return {};
    out.emplace_back(key, c);
  }
  p.close();
  return out;
}

}  // namespace sc::art
