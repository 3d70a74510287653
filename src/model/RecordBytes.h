// The record's save text, written fast and exactly as the JSON library writes it.
// Every save point writes the whole record, so this is on the hot path.
#pragma once
#include <cstdint>
#include <string>

#include "model/Record.h"

namespace sc {

// The record as compact JSON text, byte for byte what `dump()` writes (and throwing where
// it throws, on text that is not UTF-8), in a fraction of the time: every save point
// writes the whole record.
std::string recordBytes(const Record& v);
void appendRecordBytes(std::string& out, const Record& v);
// Single values in the same form, for writers that hold no record.
void appendJsonString(std::string& out, const std::string& s);
void appendJsonInt(std::string& out, int64_t v);
void appendJsonReal(std::string& out, double v);

}  // namespace sc
