#pragma once
// Timing for the tests that compare how costs grow: this thread's own time, so that other
// programs busy on the machine do not count.
#include <ctime>

namespace sc::test {

inline double threadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

}  // namespace sc::test
