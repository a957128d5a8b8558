// Placements made by hand of files whose titles name no field (database-style titles such as
// "cust_fname"): kept with their title row, and offered when a file with the same titles is
// read again. A changed title row is a new placement.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct TConvKind;

// Per column the field id placed, kNoTitleField for a column of nothing. False when the
// placement could not be written.
bool RememberPlacement(const TConvKind& kind, const std::vector<std::string>& titles, const std::vector<int>& fields);

// The placement kept for this title row, when one is and it has as many columns.
std::optional<std::vector<int>> RecalledPlacement(const TConvKind& kind, const std::vector<std::string>& titles);

// The file the placements are kept in: "placements.ini" in the user's data folder.
std::string PlacementFilePath();
