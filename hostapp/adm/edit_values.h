// Numbers in edits: how a numeric edit shows a value, reads its text and
// settles the user's typing when it is committed. Reading never clamps (a
// text may read 0 under a minimum of 1 while the user types); committing
// clamps into the single-precision bounds, compared in double, and rounds to
// the edit's precision.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hostapp/adm/objects.h"

namespace hostapp::adm {

constexpr int32_t kMaxPrecision = 6;  // digits after the point an edit can show

// The longest leading decimal number ("12", "-3.5", ".5", "1e3"), blanks
// before it allowed; nothing when the text does not start with one.
std::optional<double> leadingNumber(std::string_view text);
// Toward zero, saturated at the int32 range; NaN gives 0.
int32_t truncateToInt32(double value);
// "%.*f" in the C locale; a negative zero is shown without its sign.
std::string formatNumber(double value, int32_t precision);

// Shows `value` in the edit with its precision and makes the edit numeric.
void setEditNumber(Item& item, double value);
// The edit's text as a number, 0 when it holds none.
double editNumber(const Item& item);
// The user's commit of a numeric edit: parse, clamp into [min, max] (the
// maximum wins when min > max), round to the precision and show; a text
// without a number goes back to the text before the typing.
void commitEdit(Item& item);

}  // namespace hostapp::adm
