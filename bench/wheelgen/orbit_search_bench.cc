// The orbit search on rows of the table of best known covering sizes that it settles: the time
// it takes to reach the best known size, the group that gave the design, and a closing line
// with the rows settled. Arguments: the seconds each row may take (60 by default), then
// optionally rows of your own as V K T M BEST (win T with M right; BEST: the size to reach).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "wheels/search/orbit_search.h"

namespace {

struct Row {
  int v;
  int k;
  int t;
  int m;
  int best_known;  // from the La Jolla Covering Repository's table of 2026-03-01
};

const Row kRows[] = {
    {13, 4, 2, 2, 13},  {16, 4, 2, 2, 20},   {25, 4, 2, 2, 50}, {21, 5, 2, 2, 21},
    {25, 5, 2, 2, 30},  {8, 4, 3, 3, 14},    {10, 4, 3, 3, 30}, {14, 4, 3, 3, 91},
    {16, 4, 3, 3, 140}, {17, 5, 3, 3, 68},   {11, 5, 4, 4, 66}, {15, 6, 2, 2, 10},
    {19, 6, 2, 2, 15},  {24, 6, 2, 2, 22},   {31, 6, 2, 2, 31}, {13, 6, 3, 3, 21},
    {22, 6, 3, 3, 77},  {27, 6, 4, 4, 1170},
};

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
  std::vector<Row> rows(std::begin(kRows), std::end(kRows));
  if (argc > 2) {
    rows.clear();
    for (int i = 2; i + 4 < argc; i += 5) {
      rows.push_back({std::atoi(argv[i]), std::atoi(argv[i + 1]), std::atoi(argv[i + 2]),
                      std::atoi(argv[i + 3]), std::atoi(argv[i + 4])});
    }
  }
  int settled = 0;
  for (const Row& row : rows) {
    const auto start = std::chrono::steady_clock::now();
    const auto design = wheels::OrbitSearch({row.v, row.k, row.t, row.m}, seconds, row.best_known);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int size = design ? static_cast<int>(design->blocks.size()) : 0;
    settled += design && size <= row.best_known;
    const std::string method =
        !design ? "-"
        : design->orbit_blocks == size
            ? design->group
            : design->group + " (" + std::to_string(design->orbit_blocks) + "), annealing";
    std::printf(
        "%2d numbers, %d a game, win %d with %d right  best known %5d  found %5d  %-7s  %-46s"
        " %7.2f s\n",
        row.v, row.k, row.t, row.m, row.best_known, size,
        !design                  ? "none"
        : size <= row.best_known ? "settled"
                                 : "",
        method.c_str(), took);
    std::fflush(stdout);
  }
  std::printf("%d of %zu rows settled\n", settled, rows.size());
  return 0;
}
