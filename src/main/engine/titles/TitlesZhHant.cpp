// Traditional Chinese titles of mail clients' and address books' exports.
// - Titles written alike in both Chinese scripts ("生日", "公司", "配偶", "全名", "地址",
//   "城市", "其他地址 街道", "描述", "重要性", "敏感度", "完成百分比") have their rows in the
//   Simplified Chinese table; "名", "姓", "性別", "職業" and "無線電話" theirs in the
//   Japanese one.
#include "main/engine/titles/TitleTables.h"

namespace titles {
namespace {

// clang-format off
constexpr TTitleAlias kRows[] = {
    // Contacts
    {kContacts, "Title", "稱謂"},
    {kContacts, "Middle Name", "中間名"},
    {kContacts, "Suffix", "字尾"},
    {kContacts, "Full Name", "顯示名稱"},
    {kContacts, "Nick Name", "暱稱"},
    {kContacts, "Company Name", "公司名稱"},
    {kContacts, "Department", "部門"},
    {kContacts, "Job Title", "職稱"},
    {kContacts, "Business Street", "公司地址 街道"},
    {kContacts, "Business City", "公司地址 市/鎮"},
    {kContacts, "Business State", "公司地址 縣/市"},
    {kContacts, "Business Postal", "公司地址 郵遞區號"},
    {kContacts, "Business Country", "公司地址 國家/地區"},
    {kContacts, "Business P/O Box", "公司地址 郵政信箱"},
    {kContacts, "Home Street", "住家地址 街道"},
    {kContacts, "Home City", "住家地址 市/鎮"},
    {kContacts, "Home State", "住家地址 縣/市"},
    {kContacts, "Home Postal", "住家地址 郵遞區號"},
    {kContacts, "Home Country", "住家地址 國家/地區"},
    {kContacts, "Home P/O Box", "住家地址 郵政信箱"},
    {kContacts, "Other City", "其他地址 市/鎮"},
    {kContacts, "Other State", "其他地址 縣/市"},
    {kContacts, "Other Postal", "其他地址 郵遞區號"},
    {kContacts, "Other Country", "其他地址 國家/地區"},
    {kContacts, "Other P/O Box", "其他地址 郵政信箱"},
    {kContacts, "Home Postal", "郵遞區號"},
    {kContacts, "Home Country", "國家/地區"},
    {kContacts, "Assistant Phone", "助理電話"},
    {kContacts, "Business Fax", "公司傳真"},
    {kContacts, "Business Phone", "公司電話"},
    {kContacts, "Business Phone 2", "公司電話 2"},
    {kContacts, "Callback Phone", "回撥電話"},
    {kContacts, "Car Phone", "汽車電話"},
    {kContacts, "Company Phone", "公司代表號"},
    {kContacts, "Home Fax", "住家傳真"},
    {kContacts, "Home Phone", "住家電話"},
    {kContacts, "Home Phone 2", "住家電話 2"},
    {kContacts, "Mobile Phone", "行動電話"},
    {kContacts, "Mobile Phone", "手機"},
    {kContacts, "Other Phone", "其他電話"},
    {kContacts, "Pager", "呼叫器"},
    {kContacts, "Phone Number", "主要電話"},
    {kContacts, "Account", "帳戶"},
    {kContacts, "Anniversary", "紀念日"},
    {kContacts, "Assistant Name", "助理名稱"},
    {kContacts, "Category", "類別"},
    {kContacts, "Email 1", "電子郵件地址"},
    {kContacts, "Email 1", "電子郵件"},
    {kContacts, "Email 1 Type", "電子郵件類型"},
    {kContacts, "Email 1 Display Name", "電子郵件顯示名稱"},
    {kContacts, "Email 2", "電子郵件 2 地址"},
    {kContacts, "Email 2 Type", "電子郵件 2 類型"},
    {kContacts, "Email 2 Display Name", "電子郵件 2 顯示名稱"},
    {kContacts, "Email 3", "電子郵件 3 地址"},
    {kContacts, "Email 3 Type", "電子郵件 3 類型"},
    {kContacts, "Email 3 Display Name", "電子郵件 3 顯示名稱"},
    {kContacts, "Hobbies", "嗜好"},
    {kContacts, "Initials", "縮寫"},
    {kContacts, "Language", "語言"},
    {kContacts, "Manager Name", "主管名稱"},
    {kContacts, "Notes", "附註"},
    {kContacts, "Notes", "備註"},
    {kContacts, "Office Location", "辦公室"},
    {kContacts, "User 1", "使用者 1"},
    {kContacts, "User 2", "使用者 2"},
    {kContacts, "User 3", "使用者 3"},
    {kContacts, "User 4", "使用者 4"},
    {kContacts, "Web", "網頁"},
    {kContacts, "Home Page", "個人網頁"},

    // Calendar
    {kCalendar, "Subject", "主旨"},
    {kCalendar, "Start Date", "開始日期"},
    {kCalendar, "Start Time", "開始時間"},
    {kCalendar, "End Date", "結束日期"},
    {kCalendar, "End Time", "結束時間"},
    {kCalendar, "All Day Event", "整天事件"},
    {kCalendar, "Reminder Set", "提醒開/關"},
    {kCalendar, "Location", "地點"},
    {kCalendar, "Note", "說明"},
    {kCalendar, "Note", "附註"},
    {kCalendar, "Category", "類別"},
    {kCalendar, "Busy Status", "顯示為"},
    {kCalendar, "Importance", "優先順序"},

    // Tasks
    {kTasks, "Subject", "主旨"},
    {kTasks, "Start Date", "開始日期"},
    {kTasks, "Due Date", "到期日"},
    {kTasks, "Reminder Set", "提醒開/關"},
    {kTasks, "Status", "狀態"},
    {kTasks, "Priority", "優先順序"},
    {kTasks, "Notes", "附註"},
    {kTasks, "Category", "類別"},
};
// clang-format on

}  // namespace

// The span points into a static array, so it stays valid for the whole run. Address titles join
// the part and the field with a space: "公司地址 市/鎮" gives "Business City", while the bare "郵遞區號" and
// "國家/地區" give the home fields. "附註" gives "Notes" for contacts and tasks and "Note" for the
// calendar. "優先順序" gives "Importance" for the calendar but "Priority" for tasks. "網頁" gives "Web"
// but "個人網頁" gives "Home Page", and "行動電話" and "手機" both give "Mobile Phone".
std::span<const TTitleAlias> TraditionalChineseTitles() { return kRows; }

}  // namespace titles
