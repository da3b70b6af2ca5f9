#include "wincheck/win_tallies.h"

#include <algorithm>

namespace wincheck {

namespace {

// The drawing's numbers as they lie in its slots: drawn first, then bonus.
std::span<const uint8_t> DrawingNumbers(const DrawingBytes& drawing, DrawingShape shape) {
  const int slots = static_cast<int>(kDrawingBytes - kFirstNumberSlot);
  const int count = std::clamp(shape.drawn_count + shape.bonus_count, 0, slots);
  return std::span<const uint8_t>(drawing).subspan(kFirstNumberSlot, count);
}

}  // namespace

HitCounts ComputeHitCounts(const WheelRecord& record, int power_numbers,
                           const DrawingBytes& drawing, DrawingShape shape) {
  HitCounts hits;
  const int played = std::min(record.number_count(), kMaxNumberCount);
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

WinTallies ComputeWinTallies(std::span<const uint8_t> tickets, int pick_size,
                             const DrawingBytes& drawing, DrawingShape shape) {
  WinTallies tallies;
  if (pick_size < 1) return tallies;
  const size_t k = static_cast<size_t>(pick_size);
  for (size_t start = 0; start + k <= tickets.size(); start += k) {
    const TicketHits hits = CountTicketHits(tickets.subspan(start, k), drawing, shape);
    const int total = hits.total();
    if (total < 1 || total > kMaxHits) continue;
    ++(hits.bonus > 0 ? tallies.bonus_wins : tallies.no_bonus_wins)[static_cast<size_t>(total)];
  }
  return tallies;
}

}  // namespace wincheck
