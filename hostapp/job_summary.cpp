// Reads a job's commands as the plotter does: each command is a name
// (letters or signs) and whole numbers, each followed by a comma; a line may
// hold several ("=..,L0,&1,1,1,"). Coordinates are steps; the plotter scales
// them by "&", turns them by "/" in quarter turns and adds the origin "^",
// so the extent is measured in the plotter's own frame, copies included.
#include "hostapp/job_summary.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <limits>
#include <vector>

#include "hostapp/document/geometry.h"

namespace hostapp {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int64_t kNumberLimit = int64_t{1} << 40;  // far beyond any int32 coordinate; longer numbers saturate

bool startsNumber(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '-'; }

class Plotter {
 public:
  void command(std::string_view name, const std::vector<int64_t>& n) {
    if (name == "&" && n.size() >= 3 && n[2] > 0) {
      scaleX_ = static_cast<double>(n[0]) / n[2];
      scaleY_ = static_cast<double>(n[1]) / n[2];
      if (paths_ == 0) scalePercent_ = static_cast<int>(n[0] * 100 / n[2]);
    } else if (name == "/" && n.size() >= 3) {
      turns_ = static_cast<int>(((n[2] / 900) % 4 + 4) % 4);
    } else if (name == "^" && n.size() >= 2) {
      origin_ = {static_cast<double>(n[0]), static_cast<double>(n[1])};
    } else if (name == "M" && n.size() >= 2) {
      pen_ = at(n[0], n[1]);
      down_ = false;
    } else if (name == "D") {
      for (std::size_t i = 0; i + 1 < n.size(); i += 2) {
        const doc::Point p = at(n[i], n[i + 1]);
        startRun();
        add(p);
        pen_ = p;
      }
    } else if (name == "BZ" && n.size() >= 9) {
      const std::array<doc::Point, 4> cubic = {at(n[1], n[2]), at(n[3], n[4]), at(n[5], n[6]), at(n[7], n[8])};
      startRun();
      doc::addCubicBounds(cubic, &box_);
      pen_ = cubic[3];
    }
  }

  JobSummary summary(int32_t stepMicrometres) const {
    JobSummary s;
    s.paths = paths_;
    s.scalePercent = scalePercent_;
    if (paths_ > 0) {
      const double mmPerStep = stepMicrometres / 1000.0;
      s.widthMm = box_.width() * mmPerStep;
      s.heightMm = box_.height() * mmPerStep;
      s.leftMm = box_.left * mmPerStep;
      s.bottomMm = box_.bottom * mmPerStep;
      s.rightMm = box_.right * mmPerStep;
      s.topMm = box_.top * mmPerStep;
    }
    return s;
  }

 private:
  // A step position of the job to the plotter's frame.
  doc::Point at(int64_t x, int64_t y) const {
    const double sx = x * scaleX_, sy = y * scaleY_;
    doc::Point turned;
    switch (turns_) {
      case 1: turned = {-sy, sx}; break;
      case 2: turned = {-sx, -sy}; break;
      case 3: turned = {sy, -sx}; break;
      default: turned = {sx, sy}; break;
    }
    return {origin_.x + turned.x, origin_.y + turned.y};
  }
  // The pen goes down: a new run begins where it stands.
  void startRun() {
    if (down_) return;
    down_ = true;
    ++paths_;
    add(pen_);
  }
  // What addCubicBounds makes of a cubic of four equal points, without
  // solving for its (absent) extremes: a job has one per drawn point.
  void add(doc::Point p) {
    box_.left = std::min(box_.left, p.x);
    box_.right = std::max(box_.right, p.x);
    box_.bottom = std::min(box_.bottom, p.y);
    box_.top = std::max(box_.top, p.y);
  }

  double scaleX_ = 1, scaleY_ = 1;
  int scalePercent_ = 100;  // the scale in force when the first path is cut
  int turns_ = 0;
  doc::Point origin_;
  doc::Point pen_;
  bool down_ = false;
  std::size_t paths_ = 0;
  doc::Rect box_{kInf, -kInf, -kInf, kInf};  // y up: empty while left > right
};

// Passes every command of `bytes` to the plotter.
void readCommands(std::string_view bytes, Plotter& plotter, std::vector<int64_t>& numbers) {
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  while (i < n) {
    const std::size_t start = i;
    while (i < n && !startsNumber(bytes[i]) && bytes[i] != ',' && bytes[i] != '\n') ++i;
    std::string_view name = bytes.substr(start, i - start);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    numbers.clear();
    while (i < n && startsNumber(bytes[i])) {
      const bool negative = bytes[i] == '-';
      if (negative) ++i;
      int64_t value = 0;
      for (; i < n && std::isdigit(static_cast<unsigned char>(bytes[i])); ++i)
        if (value < kNumberLimit) value = value * 10 + (bytes[i] - '0');
      numbers.push_back(negative ? -value : value);
      if (i < n && bytes[i] == ',') ++i;
    }
    if (numbers.empty() && i < n && (bytes[i] == ',' || bytes[i] == '\n')) ++i;
    else if (i < n && bytes[i] == '\n') ++i;
    plotter.command(name, numbers);
  }
}

}  // namespace

JobSummary summarizeJob(std::string_view bytes, int32_t stepMicrometres) {
  Plotter plotter;
  std::vector<int64_t> numbers;
  readCommands(bytes, plotter, numbers);
  return plotter.summary(stepMicrometres);
}

std::optional<JobSummary> summarizeJobFile(const std::string& path, std::uint64_t bytes, int32_t stepMicrometres) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  Plotter plotter;
  std::vector<int64_t> numbers;
  std::string text;  // what is read and not yet passed on: the start of an unfinished line
  std::uint64_t total = 0;
  for (;;) {
    const std::size_t kept = text.size();
    text.resize(kept + kPiece);
    file.read(text.data() + kept, static_cast<std::streamsize>(kPiece));
    const auto got = static_cast<std::size_t>(file.gcount());
    text.resize(kept + got);
    total += got;
    if (got == 0) break;
    // A line ends a command: what follows its last line end may go on in the next piece.
    const std::size_t end = text.rfind('\n');
    if (end == std::string::npos) continue;
    readCommands(std::string_view(text).substr(0, end + 1), plotter, numbers);
    text.erase(0, end + 1);
  }
  if (file.bad() || total != bytes) return std::nullopt;
  readCommands(text, plotter, numbers);
  return plotter.summary(stepMicrometres);
}

std::string describe(const JobSummary& summary) {
  char text[96];
  std::snprintf(text, sizeof text, "%zu path%s, %.1f x %.1f mm", summary.paths, summary.paths == 1 ? "" : "s",
                summary.widthMm, summary.heightMm);
  return text;
}

}  // namespace hostapp
