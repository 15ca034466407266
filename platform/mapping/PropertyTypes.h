#pragma once
// How mapped models hold their properties. "Empty" (an empty optional, nullptr) means none: never filled, or
// emptied by a value of the wrong kind.
//
//   text             Text           = std::optional<std::string>
//   number           Number         = std::optional<double>        (integers are exact up to 2^53)
//   bool             Bool           = std::optional<bool>
//   integer          Integer        = std::optional<std::int64_t>  (a plain std::int64_t also works: empty is 0)
//   model            std::shared_ptr<M>
//   array of models  ModelArray<M>  = std::optional<std::vector<std::shared_ptr<M>>> (absent != empty array)
//
// Conversion gives the readings of these that callers need (integer value of a number or a text, ...).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::mapping {

using Text = std::optional<std::string>;
using Number = std::optional<double>;
using Bool = std::optional<bool>;
using Integer = std::optional<std::int64_t>;
template <class M>
using ModelArray = std::optional<std::vector<std::shared_ptr<M>>>;

enum class PropertyKind { Text, Number, Bool, Integer, Model, ModelArray };

// Which properties a model's dictionary form holds: all, or only those its own class declares (not its bases').
enum class PropertyScope { All, OwnClass };

}  // namespace platform::mapping
