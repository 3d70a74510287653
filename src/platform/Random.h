#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace sc {

// The effects' seed that goes with a rules' seed, the same in the window and the driver.
inline uint64_t cosmeticSeedFor(uint64_t rulesSeed) { return rulesSeed ^ 0x9E3779B97F4A7C15ULL; }

// A uniform source in [0, 1). The rules source can be seeded and can be told the exact
// values of its next draws (tests, the driver); the cosmetic source is a second instance.
class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  double random() {
    if (!queued_.empty()) {
      double v = queued_.front();
      queued_.pop_front();
      return v;
    }
    // The top 53 bits of the standard engine by a fixed formula: one seed is one game on
    // every standard library (distributions are free to differ between them).
    return double(engine_() >> 11) * 0x1.0p-53;
  }
  double operator()() { return random(); }
  void seed(uint64_t s) {
    engine_.seed(s);
    queued_.clear();
  }
  void queue(const std::vector<double>& values) { queued_.insert(queued_.end(), values.begin(), values.end()); }
  size_t queued() const { return queued_.size(); }

 private:
  std::mt19937_64 engine_;
  std::deque<double> queued_;
};

}  // namespace sc
