#pragma once
// The record's type alone, for headers that only pass records around: the JSON library's
// forward declarations instead of the whole of it (model/Record.h has the rest).
#include <nlohmann/json_fwd.hpp>

namespace sc {

using Record = nlohmann::ordered_json;

}  // namespace sc
