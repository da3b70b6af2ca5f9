#include "wincheck/win_tallies.h"

#include <algorithm>
#include <array>
#include <bit>

namespace wincheck {

namespace {

// The drawing's numbers as they lie in its slots: drawn first, then bonus.
std::span<const uint8_t> DrawingNumbers(const DrawingBytes& drawing, DrawingShape shape) {
  const int slots = static_cast<int>(kDrawingBytes - kFirstNumberSlot);
  const int count = std::clamp(shape.drawn_count + shape.bonus_count, 0, slots);
  return std::span<const uint8_t>(drawing).subspan(kFirstNumberSlot, count);
}

constexpr int kSetRange = 128;

void Tally(WinTallies& tallies, int main, int bonus) {
  const int total = main + bonus;
  if (total < 1 || total > kMaxHits) return;
  ++(bonus > 0 ? tallies.bonus_wins : tallies.no_bonus_wins)[static_cast<size_t>(total)];
}

// Adds `number` to `set`; false when it cannot stand in it (above 127) or is there already.
bool AddToSet(NumberSet& set, uint8_t number) {
  if (number >= kSetRange) return false;
  uint64_t& word = number < 64 ? set.low : set.high;
  const uint64_t bit = uint64_t{1} << (number % 64);
  if ((word & bit) != 0) return false;
  word |= bit;
  return true;
}

int CommonCount(const NumberSet& a, const NumberSet& b) {
  return std::popcount(a.low & b.low) + std::popcount(a.high & b.high);
}

// Tickets by total hits, the ones with a bonus hit from kBonusRow on: one table, so that a
// ticket is counted without a branch.
constexpr size_t kBonusRow = 32;
using HitTable = std::array<uint32_t, 2 * kBonusRow>;

// The tally over every ticket's set when no number is both drawn and bonus: the total is then
// one popcount against both sets together, and a bonus hit is any common number with the
// bonus set. Built twice on x86-64, once for processors with the POPCNT instruction (chosen
// at run time), since without it every popcount is a library call.
[[gnu::always_inline]] inline void TallyDisjointSets(const std::vector<NumberSet>& sets,
                                                     NumberSet drawn_or_bonus, NumberSet bonus,
                                                     HitTable& table) {
  for (const NumberSet& set : sets) {
    const size_t total = static_cast<size_t>(std::popcount(set.low & drawn_or_bonus.low) +
                                             std::popcount(set.high & drawn_or_bonus.high));
    const bool bonus_hit = ((set.low & bonus.low) | (set.high & bonus.high)) != 0;
    ++table[(bonus_hit ? kBonusRow : 0) + total];
  }
}

void TallyDisjoint(const std::vector<NumberSet>& sets, NumberSet drawn_or_bonus, NumberSet bonus,
                   HitTable& table) {
  TallyDisjointSets(sets, drawn_or_bonus, bonus, table);
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("popcnt"))) void TallyDisjointPopcnt(const std::vector<NumberSet>& sets,
                                                           NumberSet drawn_or_bonus,
                                                           NumberSet bonus, HitTable& table) {
  TallyDisjointSets(sets, drawn_or_bonus, bonus, table);
}
bool HasPopcnt() {
  static const bool has = __builtin_cpu_supports("popcnt");
  return has;
}
#else
constexpr auto TallyDisjointPopcnt = TallyDisjoint;
bool HasPopcnt() { return false; }
#endif

}  // namespace

HitCounts ComputeHitCounts(const tickets::WheelRecord& record, int power_numbers,
                           const DrawingBytes& drawing, DrawingShape shape) {
  HitCounts hits;
  const int played = std::min(record.number_count(), tickets::kMaxNumberCount);
  const std::span<const uint8_t> numbers = DrawingNumbers(drawing, shape);
  for (int i = 0; i < static_cast<int>(numbers.size()); ++i) {
    const bool bonus = i >= shape.drawn_count;
    for (int position = 1; position <= played; ++position) {
      if (record.number(position) != numbers[i]) continue;
      if (position <= power_numbers) {
        ++hits.power_hits;
        if (bonus) ++hits.power_bonus_hits;
      } else {
        ++hits.other_hits;
        if (bonus) ++hits.other_bonus_hits;
      }
    }
  }
  return hits;
}

TicketHits CountTicketHits(std::span<const uint8_t> ticket, const DrawingBytes& drawing,
                           DrawingShape shape) {
  TicketHits hits;
  const std::span<const uint8_t> numbers = DrawingNumbers(drawing, shape);
  for (int i = 0; i < static_cast<int>(numbers.size()); ++i) {
    const int equal = static_cast<int>(std::count(ticket.begin(), ticket.end(), numbers[i]));
    (i < shape.drawn_count ? hits.main : hits.bonus) += equal;
  }
  return hits;
}

WinTallies ComputeWinTalliesByCounting(std::span<const uint8_t> tickets, int pick_size,
                                       const DrawingBytes& drawing, DrawingShape shape) {
  WinTallies tallies;
  if (pick_size < 1) return tallies;
  const size_t k = static_cast<size_t>(pick_size);
  for (size_t start = 0; start + k <= tickets.size(); start += k) {
    const TicketHits hits = CountTicketHits(tickets.subspan(start, k), drawing, shape);
    Tally(tallies, hits.main, hits.bonus);
  }
  return tallies;
}

TicketSets MakeTicketSets(std::span<const uint8_t> tickets, int pick_size) {
  TicketSets made;
  if (pick_size < 1) return made;
  made.pick_size = pick_size;
  const size_t k = static_cast<size_t>(pick_size);
  const size_t count = tickets.size() / k;
  made.tickets.assign(tickets.begin(), tickets.begin() + static_cast<ptrdiff_t>(count * k));
  made.sets.resize(count);
  for (size_t t = 0; t < count; ++t) {
    NumberSet set;
    bool fits = true;
    for (size_t i = 0; i < k && fits; ++i) fits = AddToSet(set, made.tickets[t * k + i]);
    if (fits) {
      made.sets[t] = set;
    } else {
      made.counted_one_by_one.push_back(static_cast<uint32_t>(t));
    }
  }
  return made;
}

WinTallies ComputeWinTallies(const TicketSets& tickets, const DrawingBytes& drawing,
                             DrawingShape shape) {
  const std::span<const uint8_t> numbers = DrawingNumbers(drawing, shape);
  const size_t drawn = static_cast<size_t>(std::clamp(shape.drawn_count, 0, kMaxHits));
  // Numbers above 127 only ever match the tickets counted one by one, so they are left out of
  // the sets; a number repeated among the drawn or among the bonus numbers is not.
  NumberSet drawn_set;
  NumberSet bonus_set;
  for (size_t i = 0; i < numbers.size(); ++i) {
    const uint8_t number = numbers[i];
    if (number >= kSetRange) continue;
    if (!AddToSet(i < drawn ? drawn_set : bonus_set, number)) {
      return ComputeWinTalliesByCounting(tickets.tickets, tickets.pick_size, drawing, shape);
    }
  }

  WinTallies tallies;
  if ((drawn_set.low & bonus_set.low) == 0 && (drawn_set.high & bonus_set.high) == 0) {
    const NumberSet both{drawn_set.low | bonus_set.low, drawn_set.high | bonus_set.high};
    HitTable table{};
    (HasPopcnt() ? TallyDisjointPopcnt : TallyDisjoint)(tickets.sets, both, bonus_set, table);
    for (int total = 1; total <= kMaxHits; ++total) {
      const size_t t = static_cast<size_t>(total);
      tallies.no_bonus_wins[t] = static_cast<uint16_t>(table[t]);
      tallies.bonus_wins[t] = static_cast<uint16_t>(table[kBonusRow + t]);
    }
  } else {
    for (const NumberSet& set : tickets.sets) {
      Tally(tallies, CommonCount(set, drawn_set), CommonCount(set, bonus_set));
    }
  }
  const size_t k = static_cast<size_t>(tickets.pick_size);
  for (const uint32_t t : tickets.counted_one_by_one) {
    const std::span<const uint8_t> ticket(&tickets.tickets[t * k], k);
    const TicketHits hits = CountTicketHits(ticket, drawing, shape);
    Tally(tallies, hits.main, hits.bonus);
  }
  return tallies;
}

WinTallies ComputeWinTallies(std::span<const uint8_t> tickets, int pick_size,
                             const DrawingBytes& drawing, DrawingShape shape) {
  return ComputeWinTallies(MakeTicketSets(tickets, pick_size), drawing, shape);
}

}  // namespace wincheck
