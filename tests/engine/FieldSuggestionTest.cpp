// What the import says of a column it has no place for: the field a mistyped title probably
// means, and which fields an export writes that no import reads back.
#include "main/engine/Apputil.h"
#include "main/engine/ConvKind.h"
#include "main/engine/FieldSuggestion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(FieldSuggestion, ANearTitleNamesTheFieldItProbablyMeans)
{
    const TConvKind& contacts = *FindConvKind(FLAG_ADDR);
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"Emial 1", "Email 1"},                 // two letters swapped
        {"Frist Name", "First Name"},           // swapped, in a longer title
        {"Compnay", "Company Name"},            // a letter missing from an alias ("Company")
        {"Busines Phone", "Business Phone"},    // a letter missing
        {"Mobil Phone", "Mobile Phone"},
        {"Geburtstagg", "Birthday"},            // an alias of another language
        {"Shoe Size", std::nullopt},            // nothing near
        {"Emal 3 Type", "Email 3 Type"},
        {"", std::nullopt},
    };
    for (const auto& [szText, expected] : cases)
        EXPECT_EQ(NearestFieldName(contacts, szText), expected) << szText;
    EXPECT_EQ(NearestFieldName(*FindConvKind(FLAG_TASK), "Subjetc"), "Subject");
}

TEST(FieldSuggestion, TheExportOnlyNoteNamesWhatOutlookComputes)
{
    EXPECT_EQ(ExportOnlyFieldsNote(*FindConvKind(FLAG_ADDR)),
              "Folder Name, Creation Time and Last Modification Time are exported only: Outlook sets them itself.");
}

}  // namespace
