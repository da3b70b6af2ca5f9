// wheelgen's usage and help texts.
#include <cstdio>
#include <string>

#include "wheelgen/wheelgen_front.h"

namespace wheelgen {

namespace {

// Both Usage (when no problem is given) and HelpText show this text. It goes out through fputs, so
// any '%' in it prints as it stands. The --help and --version entries are not part of it: HelpText
// appends them, so the short usage shown without a command leaves them out.
const char kUsage[] =
    "usage:\n"
    "  wheelgen make K N W M [--power P] [--games B] [--seed S] [--steps S] [--seconds T]\n"
    "                [--jobs J] [--out FILE.BIN] [--force]\n"
    "      a small wheel of K numbers a game over N positions that wins W whenever M drawn\n"
    "      numbers are among the N; the power positions 1..P are in every game (power\n"
    "      numbers are what other programs call key numbers or bankers); J searches\n"
    "      (default: one a core; at most one a core runs at once), the smallest wheel kept.\n"
    "      With --games, B games that win W for as many of those draws as they can, written\n"
    "      with the guarantee they really hold. --seconds T bounds the whole run\n"
    "  wheelgen best K N W M [--power P] [--seconds T] [--jobs J] [--out FILE.BIN]\n"
    "               [--force] [--no-write]\n"
    "      the smallest wheel the constructions and the searches find together within T\n"
    "      seconds (default 60), checked and written as make writes it (with --no-write\n"
    "      checked only), with the method that made it and the best known size\n"
    "  wheelgen full K N [--power P] [--out FILE.BIN] [--force]\n"
    "      the full wheel: every combination\n"
    "  wheelgen check [--guarantee | --coverage] FILE.BIN [FILE.BIN ...]\n"
    "      checks each file's guarantee (and, without --guarantee, its prize counts) against\n"
    "      its games; a failing guarantee is told by the draws it misses; --coverage shows\n"
    "      instead the share of the draws with M right that win W, for every W <= M <= K\n"
    "  wheelgen import FILE.TXT [--numbers N] [--power P] [--win W --right M]\n"
    "                  [--out FILE.BIN] [--force]\n"
    "      a wheel written as text, one game a line, into a BIN file with the strongest\n"
    "      guarantee it holds (or the one given, when it holds)\n"
    "  wheelgen repair FILE.BIN [--seconds T] [--jobs J] [--out FILE.BIN]\n"
    "      adds to a wheel whose guarantee fails the fewest games the search finds in T seconds\n"
    "      (10 by default, J searches at once) so that it holds; written over FILE unless --out\n"
    "      names another file\n"
    "  wheelgen recipe FILE [--dir DIR] [--part I/N] [--form bin|text] [--jobs J] [--improve]\n"
    "                  [--force]\n"
    "      makes every wheel of a recipe (lines of K N W M P SEED STEPS, or K N W M P best T for\n"
    "      best in T seconds on J processors, default 1) into DIR; with --part, only every N-th\n"
    "      wheel from the I-th on; --form text writes each as K-N-W-M-P.txt in the compact text\n"
    "      form instead of a BIN file; with --improve a wheel kept there stays unless the line\n"
    "      makes a smaller one (a best line starts from it; one at the best known size stays)\n"
    "  wheelgen bins FILE.txt [FILE.txt ...] --dir DIR [--force]\n"
    "      checks the guarantee of each wheel in the text form against every draw and writes\n"
    "      it into DIR as a BIN file; fails when any guarantee does not hold\n"
    "  wheelgen newlib FILE.WLB --title TEXT --pick K [--key KEY]\n"
    "      a new library with no wheels for pick size K (4..7), its title stored scrambled\n"
    "      under the non-zero KEY (decimal or 0x hex); an existing file is never replaced.\n"
    "      VARNW shows a title without \"Pick\" under the name of its edition instead\n"
    "  wheelgen version3 LIBRARY.WLB COPY.WLB\n"
    "      a copy of a version-4 library in the version-3 layout\n";

}  // namespace

std::string HelpText() {
  // The first literal is made a std::string so that the following + joins character arrays; two
  // bare literals cannot be added.
  return std::string(
             "wheelgen makes wheels (searched for few games, or full), writes them as BIN files\n"
             "for tavrin, checks BIN wheels against their guarantee and prize counts, and makes\n"
             "empty libraries and version-3 copies of libraries.\n\n") +
         kUsage +
         "  wheelgen --help\n"
         "      shows this text\n"
         "  wheelgen --version\n"
         "      shows the version\n"
         "\n"
         "A BIN file is named after the wheel's guarantee (e.g. 63112.BIN), which every wheel of\n"
         "that guarantee shares: a file of that name holding another wheel is left as it is\n"
         "unless --force is given (--out FILE.BIN writes another file, whatever it holds).\n"
         "\n"
         "Ctrl-C to make, best, repair or recipe stops the search and writes the best wheel\n"
         "found so far, checked; a second Ctrl-C ends at once.\n"
         "\n"
         "See wheelgen(1), wlb(5).\n";
}

int Usage(const std::string& problem) {
  // An empty problem means no command was given at all, so the whole usage stands in for a
  // one-line complaint.
  if (problem.empty()) {
    std::fputs(kUsage, stderr);
  } else {
    // The problem text goes through %s, so a '%' inside it is printed rather than read as a
    // directive.
    std::fprintf(stderr, "wheelgen: %s\nTry 'wheelgen --help' for more information.\n",
                 problem.c_str());
  }
  // Every path gives 1, so a command can end with `return Usage(...)` as its exit code.
  return 1;
}

}  // namespace wheelgen
