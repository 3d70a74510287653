// The save's text: byte for byte the library's, so saved files read the same everywhere.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "app/SaveSchema.h"
#include "harness/CpuTime.h"
#include "model/RecordBytes.h"

using namespace sc;

TEST(RecordBytes, SameBytesAsTheLibrary) {
  Record full = schema::firstStartRecord();
  for (int i = 0; i < 40; ++i) full["item_box"].push_back(Record::array({101 + i, 1 + i % 9}));
  full["hp_m"] = 1.1 * 1.13 * 0.82;
  const Record cases[] = {
      full,
      Record(nullptr), Record(true), Record(false), Record::array(), Record::object(),
      Record::parse(R"({"a":{},"b":[],"c":[[]],"d":[{}]})"),
      Record(std::numeric_limits<int64_t>::min()), Record(std::numeric_limits<int64_t>::max()),
      Record(std::numeric_limits<uint64_t>::max()), Record(-1), Record(0),
      Record(0.1), Record(-0.0), Record(1e300), Record(5e-324), Record(2.0), Record(1e21), Record(123456789.125),
      Record(std::nan("")), Record(std::numeric_limits<double>::infinity()),
      Record("plain"), Record(""), Record("quote \" and \\ backslash"), Record("tab\tnew\nline\x01\x1f end"),
      Record("caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x8e\xb2"), Record(std::string("nul\0inside", 10)), Record("\x7f"),
      Record::parse(R"({"k\"ey":1,"caf\u00e9":[1.5,"x"],"":null})"),
  };
  for (const Record& r : cases) EXPECT_EQ(recordBytes(r), r.dump()) << r.dump();
}

TEST(RecordBytes, TextThatIsNotUtf8IsRefusedAsTheLibraryRefusesIt) {
  Record bad = Record::object();
  bad["name"] = std::string("\xff\xfe");
  EXPECT_THROW(bad.dump(), Record::type_error);
  EXPECT_THROW(recordBytes(bad), Record::type_error);
}

TEST(RecordBytes, CopiesShareNothingAndKeepEveryValue) {
  Record src = Record::parse(R"({"gear":[[101,1],[301,2]],"box":{"a":[1,2,3]},"n":-7})");
  src["odd"] = 1.1 * 1.13 * 0.82;
  src["nan"] = std::nan("");
  Record copy = cloneRecord(src);
  EXPECT_EQ(recordBytes(copy), recordBytes(src));
  double a = src["odd"].get<double>(), b = copy["odd"].get<double>();
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
  EXPECT_TRUE(std::isnan(copy["nan"].get<double>()));
  copy["gear"][0][1] = 9;
  copy["box"]["a"].push_back(4);
  EXPECT_EQ(src["gear"][0][1], 1);
  EXPECT_EQ(src["box"]["a"].size(), 3u);
}

TEST(RecordBytes, SmallAppendsToALongTextCostInProportion) {
  // A save is written a key at a time into one string; each key must not pay for the text
  // already written.
  auto seconds = [](int keys) {
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
      const double t0 = test::threadSeconds();
      std::string out;
      for (int i = 0; i < keys; ++i) {
        appendJsonString(out, "k" + std::to_string(i));
        out += ':';
        appendJsonInt(out, i);
        out += ',';
      }
      const double t1 = test::threadSeconds();
      const std::string last = std::to_string(keys - 1);
      EXPECT_TRUE(out.ends_with(",\"k" + last + "\":" + last + ",")) << out.substr(out.size() - 20);
      best = std::min(best, t1 - t0);
    }
    return best;
  };
  double small = seconds(4000), large = seconds(32000);
  EXPECT_LT(large, small * 24 + 0.002) << "8 times the keys took " << large / small << " times as long";
}
