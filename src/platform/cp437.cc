/*
 * Maps each code-page-437 byte to its text by direct lookup in two 256-entry tables, one of UTF-8
 * strings and one of single ASCII characters. The index is a uint8_t, so every byte from 0 to 255
 * has an entry and no bounds check is needed. Both functions return views into constant static
 * data, so the views stay valid for the whole run and can be kept without copying.
 */
#include "platform/cp437.h"

namespace platform {

namespace {
// UTF-8 text of each code-page-437 byte. The control range 01h-1Fh and 7Fh show the PC's
// glyphs (faces, arrows, the house) as video memory does; 00h shows as a blank.
constexpr const char* kUtf8[256] = {
    "\x20",         "\xe2\x98\xba", "\xe2\x98\xbb", "\xe2\x99\xa5",
    "\xe2\x99\xa6", "\xe2\x99\xa3", "\xe2\x99\xa0", "\xe2\x80\xa2",  // 00
    "\xe2\x97\x98", "\xe2\x97\x8b", "\xe2\x97\x99", "\xe2\x99\x82",
    "\xe2\x99\x80", "\xe2\x99\xaa", "\xe2\x99\xab", "\xe2\x98\xbc",  // 08
    "\xe2\x96\xba", "\xe2\x97\x84", "\xe2\x86\x95", "\xe2\x80\xbc",
    "\xc2\xb6",     "\xc2\xa7",     "\xe2\x96\xac", "\xe2\x86\xa8",  // 10
    "\xe2\x86\x91", "\xe2\x86\x93", "\xe2\x86\x92", "\xe2\x86\x90",
    "\xe2\x88\x9f", "\xe2\x86\x94", "\xe2\x96\xb2", "\xe2\x96\xbc",  // 18
    "\x20",         "\x21",         "\x22",         "\x23",
    "\x24",         "\x25",         "\x26",         "\x27",  // 20
    "\x28",         "\x29",         "\x2a",         "\x2b",
    "\x2c",         "\x2d",         "\x2e",         "\x2f",  // 28
    "\x30",         "\x31",         "\x32",         "\x33",
    "\x34",         "\x35",         "\x36",         "\x37",  // 30
    "\x38",         "\x39",         "\x3a",         "\x3b",
    "\x3c",         "\x3d",         "\x3e",         "\x3f",  // 38
    "\x40",         "\x41",         "\x42",         "\x43",
    "\x44",         "\x45",         "\x46",         "\x47",  // 40
    "\x48",         "\x49",         "\x4a",         "\x4b",
    "\x4c",         "\x4d",         "\x4e",         "\x4f",  // 48
    "\x50",         "\x51",         "\x52",         "\x53",
    "\x54",         "\x55",         "\x56",         "\x57",  // 50
    "\x58",         "\x59",         "\x5a",         "\x5b",
    "\x5c",         "\x5d",         "\x5e",         "\x5f",  // 58
    "\x60",         "\x61",         "\x62",         "\x63",
    "\x64",         "\x65",         "\x66",         "\x67",  // 60
    "\x68",         "\x69",         "\x6a",         "\x6b",
    "\x6c",         "\x6d",         "\x6e",         "\x6f",  // 68
    "\x70",         "\x71",         "\x72",         "\x73",
    "\x74",         "\x75",         "\x76",         "\x77",  // 70
    "\x78",         "\x79",         "\x7a",         "\x7b",
    "\x7c",         "\x7d",         "\x7e",         "\xe2\x8c\x82",  // 78
    "\xc3\x87",     "\xc3\xbc",     "\xc3\xa9",     "\xc3\xa2",
    "\xc3\xa4",     "\xc3\xa0",     "\xc3\xa5",     "\xc3\xa7",  // 80
    "\xc3\xaa",     "\xc3\xab",     "\xc3\xa8",     "\xc3\xaf",
    "\xc3\xae",     "\xc3\xac",     "\xc3\x84",     "\xc3\x85",  // 88
    "\xc3\x89",     "\xc3\xa6",     "\xc3\x86",     "\xc3\xb4",
    "\xc3\xb6",     "\xc3\xb2",     "\xc3\xbb",     "\xc3\xb9",  // 90
    "\xc3\xbf",     "\xc3\x96",     "\xc3\x9c",     "\xc2\xa2",
    "\xc2\xa3",     "\xc2\xa5",     "\xe2\x82\xa7", "\xc6\x92",  // 98
    "\xc3\xa1",     "\xc3\xad",     "\xc3\xb3",     "\xc3\xba",
    "\xc3\xb1",     "\xc3\x91",     "\xc2\xaa",     "\xc2\xba",  // A0
    "\xc2\xbf",     "\xe2\x8c\x90", "\xc2\xac",     "\xc2\xbd",
    "\xc2\xbc",     "\xc2\xa1",     "\xc2\xab",     "\xc2\xbb",  // A8
    "\xe2\x96\x91", "\xe2\x96\x92", "\xe2\x96\x93", "\xe2\x94\x82",
    "\xe2\x94\xa4", "\xe2\x95\xa1", "\xe2\x95\xa2", "\xe2\x95\x96",  // B0
    "\xe2\x95\x95", "\xe2\x95\xa3", "\xe2\x95\x91", "\xe2\x95\x97",
    "\xe2\x95\x9d", "\xe2\x95\x9c", "\xe2\x95\x9b", "\xe2\x94\x90",  // B8
    "\xe2\x94\x94", "\xe2\x94\xb4", "\xe2\x94\xac", "\xe2\x94\x9c",
    "\xe2\x94\x80", "\xe2\x94\xbc", "\xe2\x95\x9e", "\xe2\x95\x9f",  // C0
    "\xe2\x95\x9a", "\xe2\x95\x94", "\xe2\x95\xa9", "\xe2\x95\xa6",
    "\xe2\x95\xa0", "\xe2\x95\x90", "\xe2\x95\xac", "\xe2\x95\xa7",  // C8
    "\xe2\x95\xa8", "\xe2\x95\xa4", "\xe2\x95\xa5", "\xe2\x95\x99",
    "\xe2\x95\x98", "\xe2\x95\x92", "\xe2\x95\x93", "\xe2\x95\xab",  // D0
    "\xe2\x95\xaa", "\xe2\x94\x98", "\xe2\x94\x8c", "\xe2\x96\x88",
    "\xe2\x96\x84", "\xe2\x96\x8c", "\xe2\x96\x90", "\xe2\x96\x80",  // D8
    "\xce\xb1",     "\xc3\x9f",     "\xce\x93",     "\xcf\x80",
    "\xce\xa3",     "\xcf\x83",     "\xc2\xb5",     "\xcf\x84",  // E0
    "\xce\xa6",     "\xce\x98",     "\xce\xa9",     "\xce\xb4",
    "\xe2\x88\x9e", "\xcf\x86",     "\xce\xb5",     "\xe2\x88\xa9",  // E8
    "\xe2\x89\xa1", "\xc2\xb1",     "\xe2\x89\xa5", "\xe2\x89\xa4",
    "\xe2\x8c\xa0", "\xe2\x8c\xa1", "\xc3\xb7",     "\xe2\x89\x88",  // F0
    "\xc2\xb0",     "\xe2\x88\x99", "\xc2\xb7",     "\xe2\x88\x9a",
    "\xe2\x81\xbf", "\xc2\xb2",     "\xe2\x96\xa0", "\xc2\xa0",  // F8
};

// ASCII stand-ins for a terminal that cannot show UTF-8: every frame and junction becomes +,
// single and double lines - and = across, | down; shades . : #, blocks #, arrows and
// triangles ^ v < >, chevrons < >, the square *, letters with accents their plain letter.
constexpr char kAscii[256] = {
    ' ', 'o', 'o', '*', '*', '*', '*', '*',  '*', 'o', 'o', 'o', 'o',  '*', '*', '*',  // 00
    '>', '<', '|', '!', 'P', 'S', '_', '|',  '^', 'v', '>', '<', 'L',  '-', '^', 'v',  // 10
    ' ', '!', '"', '#', '$', '%', '&', '\'', '(', ')', '*', '+', ',',  '-', '.', '/',  // 20
    '0', '1', '2', '3', '4', '5', '6', '7',  '8', '9', ':', ';', '<',  '=', '>', '?',  // 30
    '@', 'A', 'B', 'C', 'D', 'E', 'F', 'G',  'H', 'I', 'J', 'K', 'L',  'M', 'N', 'O',  // 40
    'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W',  'X', 'Y', 'Z', '[', '\\', ']', '^', '_',  // 50
    '`', 'a', 'b', 'c', 'd', 'e', 'f', 'g',  'h', 'i', 'j', 'k', 'l',  'm', 'n', 'o',  // 60
    'p', 'q', 'r', 's', 't', 'u', 'v', 'w',  'x', 'y', 'z', '{', '|',  '}', '~', '^',  // 70
    'C', 'u', 'e', 'a', 'a', 'a', 'a', 'c',  'e', 'e', 'e', 'i', 'i',  'i', 'A', 'A',  // 80
    'E', 'a', 'A', 'o', 'o', 'o', 'u', 'u',  'y', 'O', 'U', 'c', 'L',  'Y', 'P', 'f',  // 90
    'a', 'i', 'o', 'u', 'n', 'N', 'a', 'o',  '?', '-', '-', '%', '%',  '!', '<', '>',  // A0
    '.', ':', '#', '|', '+', '+', '+', '+',  '+', '+', '|', '+', '+',  '+', '+', '+',  // B0
    '+', '+', '+', '+', '-', '+', '+', '+',  '+', '+', '+', '+', '+',  '=', '+', '+',  // C0
    '+', '+', '+', '+', '+', '+', '+', '+',  '+', '+', '+', '#', '#',  '#', '#', '#',  // D0
    'a', 'B', 'G', 'p', 'S', 's', 'u', 't',  'F', 'O', 'O', 'd', '8',  'f', 'e', 'n',  // E0
    '=', '+', '>', '<', '(', ')', '/', '~',  'o', '.', '.', 'v', 'n',  '2', '*', ' ',  // F0
};
}  // namespace

// The view is built from the literal's pointer, so its length comes from scanning to the literal's
// terminator. Each entry is one to three bytes long and none is empty, so every screen byte writes
// at least one byte of output, including 00h.
std::string_view Cp437ToUtf8(uint8_t byte) { return kUtf8[byte]; }

// The view covers exactly one char of the table rather than relying on a terminator, since kAscii
// is a plain char array with no terminators between entries. Each byte therefore yields one
// printable character, and a row of N cells becomes exactly N characters of output.
std::string_view Cp437ToAscii(uint8_t byte) { return {&kAscii[byte], 1}; }

}  // namespace platform
