// The smallest wheel every method together finds within a time budget: the constructions
// (coverings planned from the catalogue of designs and the sum construction; split wheels for
// a win below the numbers right), then the searches, each given its share of the time left and
// the smallest design so far to start from. Every design a method hands back is checked
// against every draw before it counts. A method is one line of BestMethods().
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "wheels/constructions/design.h"
#include "wheels/core/wheel.h"
#include "wheels/make/wheel_maker.h"

namespace wheels {

using Deadline = std::chrono::steady_clock::time_point;

// The wheel without its power numbers: blocks of `block_size` out of `points` such that every
// `right`-set meets a block in `win` points.
struct DesignProblem {
  int points = 0;
  int block_size = 0;
  int win = 0;
  int right = 0;
  int jobs = 1;  // the processors a method may use
  // The caller's early stop, asked now and then on the calling thread (empty: none); a method
  // that sees it returns the best it has.
  std::function<bool()> should_stop;
  // Told on the calling thread of each smaller design a search finds (not yet checked).
  std::function<void(int blocks)> on_better;
};

struct BestMethod {
  const char* name;
  // A design for `problem` smaller than `smallest` (null when nothing was found yet), or
  // nullopt; it should return by `deadline`.
  std::function<std::optional<Design>(const DesignProblem& problem, const Design* smallest,
                                      Deadline deadline)>
      run;
};

// The methods `best` runs, in order.
std::span<const BestMethod> BestMethods();

// The method named for a design that is the start wheel given to MakeBestWheel.
inline constexpr const char* kStartMethod = "the wheel given";

// The request's wheel within `seconds` (its method says how its games were made, its rejected
// the methods whose design failed the check), with request.jobs processors; its seed and steps are
// not used. Its should_stop, asked between the methods and during the searches (several times
// a second while the integer program's solver runs, which it then ends), ends them early;
// on_better is told each smaller wheel's games. A `start` wheel of the same shape that passes
// the check is the smallest so far, which the searches start from (a kept sample wheel to
// improve on).
MadeWheel MakeBestWheel(const MakeRequest& request, double seconds,
                        const std::optional<Wheel>& start = std::nullopt,
                        std::span<const BestMethod> methods = BestMethods());

// "pick 6, 22 numbers, 77 games, win 3 with 3 right  (Steiner system S(3,6,22); best known 77)";
// the best known size only where the table has the wheel's covering.
std::string BestWheelLine(const Wheel& wheel, const std::string& method);

}  // namespace wheels
