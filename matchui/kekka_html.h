// The HTML result page: the box score of the match result record as one
// Shift-JIS HTML document (heading, line score, both scorecards, each
// team's batting and pitching tables), and its file "html\<month>-<day>--
// <hour>-<minute>.html" in the game folder ("net-" before the month after
// an internet match). The result screen's HTML button writes it.
#pragma once

#include <string>

#include "match/score/result_record.h"

// The page's bytes (CP932, "\n" line ends). School and player names are
// written with &, <, > and " escaped.
std::string Kekka_BuildHtml(const MatchResultRecord& r);
// The three parts the page is made of, each appended to page.
void Kekka_WriteHtmlBody(std::string& page, const MatchResultRecord& r, int team);
void Kekka_WriteHtmlBatting(std::string& page, const MatchResultRecord& r, int team);
void Kekka_WriteHtmlPitching(std::string& page, const MatchResultRecord& r, int team);

// The page's program path below the game folder, "html\7-3--9-5.html" or
// "html\net-7-3--9-5.html" (month 1..12, no leading zeros).
std::string Kekka_HtmlFileName(bool internet, int month, int day, int hour, int minute);

// Makes sure the folder "html" with its "img" and the page background tile
// is where the pages are written (the per-user overlay of a read-only game
// folder starts without them). 0, or -1 when a folder cannot be made.
int Kekka_PrepareHtmlFolder();

// Builds the page and writes it whole under the local time's name (a
// second export in the same minute replaces the first). Nothing is
// reported: 0 when written, -1 when not (no file is left half written).
int Kekka_ExportHtml(const MatchResultRecord& r, bool internet);
