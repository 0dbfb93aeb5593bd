// Text from the records (school, director and player names, which may
// come from the peer of an internet match) written into the HTML pages the
// program makes: the match result pages and the ending's career report.
#pragma once

#include <string>

// A name field of up to `bytes` bytes (it ends early at a NUL), as HTML
// text: &, <, >, " and ' become entities. Only whole CP932 characters are
// copied: a lead byte is copied with the byte after it only when that byte
// is a trail byte (0x40-0x7E, 0x80-0xFC); a lead byte before any other
// byte becomes "?" and the byte after it is written on its own, so no
// character of the page's markup can be taken into a double-byte
// character. A lead byte cut off by the end of the field is left out; the
// bytes that are no CP932 character at all (0x80, 0xA0, 0xFD-0xFF) become
// "?".
std::string Html_EscapedText(const char* field, int bytes);
