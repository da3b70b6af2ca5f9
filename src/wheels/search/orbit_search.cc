#include "wheels/search/orbit_search.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <unordered_set>

#include "wheels/core/guarantee_check.h"
#include "wheels/core/point_sets.h"
#include "wheels/search/permutation_groups.h"
#include "wheels/search/set_cover_ilp.h"
#include "wheels/search/wheel_blocks.h"

namespace wheels {

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint64_t kMostGameSets = 20'000'000;   // k-sets given an orbit number each
constexpr uint64_t kMostColumns = 50'000;        // game orbits in one program
constexpr uint64_t kMostCoverWork = 20'000'000;  // games looked at to write the program
constexpr double kGroupsShare = 0.75;            // of the time; the rest polishes

// The end of a share of the time, or the caller's stop, whichever comes first.
struct Deadline {
  Clock::time_point at;
  const std::function<bool()>* stop = nullptr;
  bool Stopped() const { return stop && *stop && (*stop)(); }
  bool Passed() const { return Clock::now() >= at || Stopped(); }
  double SecondsLeft() const { return std::chrono::duration<double>(at - Clock::now()).count(); }
};

Deadline In(double seconds, const std::function<bool()>& stop) {
  return {Clock::now() + std::chrono::duration_cast<Clock::duration>(
                             std::chrono::duration<double>(std::max(seconds, 0.0))),
          &stop};
}

uint64_t Image(const std::vector<uint8_t>& permutation, uint64_t set) {
  uint64_t image = 0;
  for (; set != 0; set &= set - 1) image |= Bit(permutation[std::countr_zero(set)]);
  return image;
}

// The sets of the orbit of `set`, found by following the generators; `is_new(image)` says
// whether an image is met for the first time (and remembers it).
template <typename IsNew>
std::vector<uint64_t> Orbit(uint64_t set, const PointGroup& group, IsNew&& is_new) {
  std::vector<uint64_t> orbit{set};
  for (size_t i = 0; i < orbit.size(); ++i) {
    for (const auto& generator : group.generators) {
      const uint64_t image = Image(generator, orbit[i]);
      if (is_new(image)) orbit.push_back(image);
    }
  }
  return orbit;
}

struct Orbits {
  std::vector<uint64_t> first;  // a member of each orbit
  std::vector<uint32_t> size;
  std::vector<uint32_t> id_of;  // per colex rank, when asked for
};

// The orbits of the `size`-sets of the points; nullopt when the deadline passed first.
std::optional<Orbits> FindOrbits(int points, int size, const PointGroup& group,
                                 const SubsetRanks& ranks, bool number_every_set,
                                 const Deadline& deadline) {
  const uint64_t count = wheellib::Binomial(points, size);
  Orbits orbits;
  std::vector<bool> seen(count, false);
  if (number_every_set) orbits.id_of.assign(count, 0);
  uint64_t set = Bit(size) - 1;
  for (uint64_t rank = 0; rank < count; ++rank, set = NextSetOfSize(set)) {
    if (rank % 65536 == 0 && deadline.Passed()) return std::nullopt;
    if (seen[rank]) continue;
    const uint32_t id = static_cast<uint32_t>(orbits.first.size());
    auto is_new = [&](uint64_t image) {
      const uint64_t r = ranks.Rank(image);
      if (seen[r]) return false;
      seen[r] = true;
      if (number_every_set) orbits.id_of[r] = id;
      return true;
    };
    is_new(set);
    orbits.first.push_back(set);
    orbits.size.push_back(static_cast<uint32_t>(Orbit(set, group, is_new).size()));
  }
  return orbits;
}

bool CoversEveryDraw(const CoverProblem& p, const std::vector<uint64_t>& blocks) {
  return CheckGuarantee(BlocksAsWheel(p, blocks), 0).holds();
}

// The fewest games made of whole orbits of `group`, when fewer than `below`, found before
// the deadline.
std::optional<std::vector<uint64_t>> DesignOfGroup(const CoverProblem& p, const PointGroup& group,
                                                   size_t below, const Deadline& deadline) {
  const uint64_t game_sets = wheellib::Binomial(p.points, p.block_size);
  if (game_sets > kMostGameSets || game_sets / group.order > kMostColumns) {
    return std::nullopt;
  }
  const SubsetRanks ranks(p.points, std::max(p.block_size, p.right));
  const auto games = FindOrbits(p.points, p.block_size, group, ranks, true, deadline);
  if (!games || games->first.size() > kMostColumns) return std::nullopt;
  const auto draws = FindOrbits(p.points, p.right, group, ranks, false, deadline);
  const uint64_t games_per_draw = SetsMeeting(p.points, p.right, p.block_size, p.win);
  if (!draws || draws->first.size() * games_per_draw > kMostCoverWork) return std::nullopt;

  SetCoverProgram program;
  program.costs.assign(games->size.begin(), games->size.end());
  const uint64_t all_points = AllPoints(p.points);
  for (uint64_t draw : draws->first) {
    if (program.rows.size() % 4096 == 0 && deadline.Passed()) return std::nullopt;
    std::vector<int> row;
    for (int inside = p.win; inside <= std::min(p.block_size, p.right); ++inside) {
      ForEachSubset(draw, inside, [&](uint64_t part) {
        ForEachSubset(all_points & ~draw, p.block_size - inside, [&](uint64_t rest) {
          row.push_back(static_cast<int>(games->id_of[ranks.Rank(part | rest)]));
        });
      });
    }
    std::sort(row.begin(), row.end());
    row.erase(std::unique(row.begin(), row.end()), row.end());
    program.rows.push_back(std::move(row));
  }
  // A stop asked for before the solve starts none; one asked for during it ends it.
  if (deadline.Passed()) return std::nullopt;
  const auto solution =
      SolveSetCover(program, deadline.SecondsLeft(), static_cast<double>(below) - 0.5,
                    [&deadline] { return deadline.Stopped(); });
  if (!solution) return std::nullopt;

  std::vector<uint64_t> blocks;
  std::unordered_set<uint64_t> taken;
  for (int column : solution->chosen) {
    taken.insert(games->first[column]);
    const auto orbit = Orbit(games->first[column], group,
                             [&](uint64_t image) { return taken.insert(image).second; });
    blocks.insert(blocks.end(), orbit.begin(), orbit.end());
  }
  if (!CoversEveryDraw(p, blocks)) return std::nullopt;  // never expected: the cover is exact
  return blocks;
}

// The annealing search from the design: drop a game, repair, until the deadline or `target`.
void Polish(const CoverProblem& p, OrbitDesign& design, uint64_t target, const Deadline& deadline) {
  uint64_t found = design.blocks.size();
  SearchSettings settings{1, UINT64_MAX, {}, {}, design.blocks, true};
  settings.on_better = [&found](int blocks) { found = std::min<uint64_t>(found, blocks); };
  settings.should_stop = [&] { return found <= target || deadline.Passed(); };
  const SearchOutcome outcome = FindCovering(p, settings);
  if (outcome.blocks.size() < design.blocks.size() && CoversEveryDraw(p, outcome.blocks)) {
    design.blocks = outcome.blocks;
  }
}

}  // namespace

std::optional<OrbitDesign> OrbitSearch(const CoverProblem& problem, double seconds, int good_enough,
                                       const std::function<bool()>& should_stop) {
  if (!CheckCoverProblem(problem).empty() || problem.block_size > kMaxPickSize) {
    return std::nullopt;
  }
  const Deadline end = In(seconds, should_stop);
  const Deadline groups_end = In(seconds * kGroupsShare, should_stop);
  const uint64_t target = std::max<uint64_t>(static_cast<uint64_t>(std::max(good_enough, 0)),
                                             CoveringLowerBound(problem));
  const std::vector<PointGroup> groups = GroupsOn(problem.points);
  std::optional<OrbitDesign> best;
  for (size_t i = 0; i < groups.size(); ++i) {
    if ((best && best->blocks.size() <= target) || groups_end.Passed()) break;
    const Deadline group_end =
        In(groups_end.SecondsLeft() / static_cast<double>(groups.size() - i), should_stop);
    const size_t below = best ? best->blocks.size() : static_cast<size_t>(kMaxSearchBlocks) + 1;
    auto blocks = DesignOfGroup(problem, groups[i], below, group_end);
    if (!blocks) continue;
    const int size = static_cast<int>(blocks->size());
    best = OrbitDesign{std::move(*blocks), groups[i].name, size};
  }
  if (best && best->blocks.size() > target && !end.Passed()) Polish(problem, *best, target, end);
  return best;
}

}  // namespace wheels
