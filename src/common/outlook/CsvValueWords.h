// Reading the item values other programs write as words or on scales of their own: a task's
// status, importance and priority, sensitivity and percent complete, an appointment's busy
// status, a note's colour. Words are those of the title languages; a text that is none of
// them gives nothing, so the import can count it.
#pragma once

#include "platform/WinCompat.h"

#include <optional>
#include <string_view>

// Outlook's OlImportance codes.
constexpr LONG kImportanceLow = 0;
constexpr LONG kImportanceNormal = 1;
constexpr LONG kImportanceHigh = 2;

// Outlook's OlTaskStatus code (0 to 4), or a word for a status ("In Progress", "Done",
// "needs-action"). Outlook has no cancelled task: "Cancelled" is no status.
std::optional<LONG> ParseCsvTaskStatus(std::string_view text);

// The Importance column: Outlook's OlImportance code (0 to 2) or a word ("High", "Hoch").
std::optional<LONG> ParseCsvImportance(std::string_view text);

// The Priority column of to-do programs, as an OlImportance code: a word as for importance,
// "!" to "!!!", or a number that grows with urgency: 0 (none) Normal, 1 Low, 2 and 3 Normal,
// 4 and 5 High; a negative number Low. Numbers above 5 are refused rather than guessed: the
// iCalendar scale runs the other way (1 is the most urgent).
std::optional<LONG> ParseCsvPriority(std::string_view text);

// The word the export writes for an OlImportance code: "Low", "Normal" or "High".
const char* CsvPriorityWord(LONG nImportance);

// Outlook's OlSensitivity code (0 to 3) or a word ("Private", "Vertraulich"); a yes/no word,
// as a "Private" column holds it, is private or normal.
std::optional<LONG> ParseCsvSensitivity(std::string_view text);

// A whole percentage from 0 to 100, a '%' after it allowed.
std::optional<LONG> ParseCsvPercent(std::string_view text);

// Outlook's OlBusyStatus code (0 free to 4 working elsewhere) or a word ("Out of Office",
// "Mit Vorbehalt").
std::optional<LONG> ParseCsvBusyStatus(std::string_view text);

// Outlook's OlNoteColor code (0 blue, 1 green, 2 pink, 3 yellow, 4 white) or a word for one.
std::optional<LONG> ParseCsvNoteColor(std::string_view text);
