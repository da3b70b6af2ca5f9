// wheelgen's commands, one a file: each takes the words after its name and gives the exit code.
#pragma once

#include "wheelgen/wheelgen_front.h"

namespace wheelgen {

int Make(Words words);            // make K N W M: a searched wheel, or one to a budget of games
int Best(Words words);            // best K N W M: the constructions and the searches together
int Full(Words words);            // full K N: every combination
int Check(Words words);           // check FILE.BIN ...: each file against itself
int Recipe(Words words);          // recipe FILE: every wheel of a recipe
int Bins(Words words);            // bins FILE.txt ... --dir DIR: text wheels into BIN files
int Import(Words words);          // import FILE.TXT: a wheel written as text
int Repair(Words words);          // repair FILE.BIN: games added until the guarantee holds
int NewLibrary(Words words);      // newlib FILE.WLB: a library with no wheels
int CopyAsVersion3(Words words);  // version3 LIBRARY.WLB COPY.WLB

}  // namespace wheelgen
