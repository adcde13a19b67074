// The plotter's line format: a command's letters, then every parameter as a
// decimal integer followed by a comma, then one line feed (no carriage
// return). A line holds at most 255 characters, its line feed included, and
// goes to the plotter in a write of its own. The few lines that break the
// pattern (initialisation, end, the sensing block's first and last) are
// fixed texts sent through sendLine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

class PlotterSpooler;

// The longest line the plotter takes, its line feed included.
inline constexpr size_t kMaxCommandLine = 255;

// Writes letters, each value as "%lld,", and "\n" into out (capacity bytes,
// the terminating NUL included). Answers the line's length; 0 with out ""
// when the line would not fit capacity or would pass kMaxCommandLine (and
// nothing when capacity is 0).
size_t formatCommandLine(char* out, size_t capacity, const char* letters, const int64_t* values, int count);

// Sends one fixed line: 1 when the spooler took it whole, 0 when there is no
// spooler or the write failed, went out short or the line was too long.
int sendLine(PlotterSpooler* spooler, const char* line);

// Formats and sends one command: 1, or 0 as sendLine.
int sendCommand(PlotterSpooler* spooler, const char* letters, std::initializer_list<int64_t> values);
