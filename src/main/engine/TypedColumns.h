// Typed and multi-valued columns, as web address books write them: "Phone 1 - Type" holding
// "Mobile" beside "Phone 1 - Value", an address's type beside its street, city and so on,
// several values in one cell joined by " ::: ", and a group column naming the exporter's own
// system group beside the user's groups.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CSV;
struct CsvFieldEntry;
struct TConvKind;
struct TCsvImportReport;

enum class TTypedGroupKind { Phone, Email, Address, Website, Event };

// One numbered group of a title row, such as the columns "Address 2 - Type", "Address 2 -
// Street" and "Address 2 - City".
struct TTypedGroup {
    TTypedGroupKind nKind = TTypedGroupKind::Phone;
    int nNumber = 0;
    int nTypeColumn = -1;  // none for e-mail, whose values go in order whatever their type
    struct Part {
        int nPart;    // index into the kind's parts; 0 is the value ("Value", or "Formatted")
        int nColumn;
    };
    std::vector<Part> parts;
};

// A date written as three columns, as a desktop address book writes "Birth Year", "Birth
// Month" and "Birth Day".
struct TSplitDate {
    const char* szField = nullptr;  // the field the date goes to
    int nYearColumn = -1;
    int nMonthColumn = -1;
    int nDayColumn = -1;
};

struct TTypedColumns {
    std::vector<TTypedGroup> groups;
    std::vector<TSplitDate> splitDates;
    int nGroupColumn = -1;  // "Group Membership" or "Labels"
    // Every column a group takes, in no order.
    std::vector<std::size_t> Columns() const;
};

// The typed groups and split dates of a contacts title row: a group needs a column of values,
// and (but for e-mail) its type column; a split date all three of its columns. Other titles
// are left to the title table.
TTypedColumns FindTypedColumns(const std::vector<std::string_view>& titles);

// The categories of a group column's value: the groups split at " ::: ", the exporter's own
// system group ("* My Contacts") left out and the mark of its other system groups ("* ")
// dropped, joined by ", " as Outlook lists categories.
std::string CategoriesOfGroups(std::string_view value);

// Places the typed values of each record into the fields their types name.
class TTypedPlacer {
public:
    // placed: per column, whether it was given a field by hand; such a group or date is left
    // to that field. placedFields: the fields the file's other columns fill, which typed
    // values do not take from them. titles name the columns in the notes.
    TTypedPlacer(const TConvKind& kind, const TTypedColumns& columns, const std::vector<bool>& placed,
                 const std::vector<std::string>& placedFields, const std::vector<std::string_view>& titles);

    // Stores the typed values of the record just split; counts what found no free field or
    // had a type no table row knows, and what was cut or not understood, into report.
    void Place(const CSV& splitter, void* pRec, int nRow, TCsvImportReport& report) const;

private:
    // taken: the fields this record's groups filled so far.
    void PlaceSplitDate(const TSplitDate& date, const CSV& splitter, void* pRec, int nRow,
                        TCsvImportReport& report) const;
    void PlaceGroup(const TTypedGroup& group, const CSV& splitter, void* pRec, int nRow,
                    std::vector<std::string>& taken, TCsvImportReport& report) const;
    bool Store(const char* szField, std::string_view text, void* pRec, int nRow, TCsvImportReport& report) const;

    const TConvKind& m_kind;
    std::map<std::string, const CsvFieldEntry*, std::less<>> m_fields;  // the kind's, by name
    std::vector<TTypedGroup> m_groups;
    std::vector<TSplitDate> m_splitDates;
    std::vector<std::string> m_placedFields;  // and the addresses they are parts of
    std::vector<std::string> m_titles;  // of the columns, for the notes
};
