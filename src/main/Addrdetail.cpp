/*
 * Builds a contact detail dialog whose tabs show a CommAddrRec read-only. Tables of boxes pair
 * each dialog member pointer with its object name, label and the offset and width of the record's
 * text member, so the constructor creates controls from the same tables UpdateDialog fills them
 * from. SetRecord keeps the record pointer and fills the boxes; saving writes nothing back. The Go
 * button opens the home page text only after WebAddressOf turns it into an http or https address.
 */
#include "main/Addrdetail.h"

#include "common/misc/CxDateTime.h"
#include "common/misc/WinUtil.h"
#include "common/outlook/OlAdapterShared.h"
#include "records/CommAddrRec.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstddef>
#include <span>

namespace {

// A contact's day as the program writes dates; empty for none (Outlook's 4501 or nothing).
QString DayText(DATE dDay)
{
    if (dDay <= 0.0 || !IsOutlookDate(dDay))
        return {};
    CxDateTime day;
    day.SetDate(dDay);
    char szText[32] = "";
    day.FormatDate(szText, sizeof szText);
    return QString::fromLatin1(szText);
}

// One box that shows a text member of the contact.
template <typename Control>
struct TextBox {
    // Pointer to the dialog member that receives the created control, so one table drives both
    // creation and filling.
    Control* TfmAddrDetail::*control;
    const char* szName;
    const char* szLabel;
    // Offset and byte width of the record's text array, the bounds MemberText reads within.
    std::size_t nOffset;
    std::size_t nWidth;
};

using EditBox = TextBox<QLineEdit>;
using MemoBox = TextBox<QPlainTextEdit>;

// #control gives the object name, and offsetof and sizeof tie the box to the record member, so the
// names must match real members of both types.
#define ADDR_BOX(control, label, member) \
    {&TfmAddrDetail::control, #control, label, offsetof(CommAddrRec, member), sizeof(CommAddrRec::member)}

const EditBox kNameBoxes[] = {
    ADDR_BOX(edtFirst, "First Name:", szFirstName),
    ADDR_BOX(edtLast, "Last Name:", szLastName),
    ADDR_BOX(edtCompany, "Company:", szCompany),
    ADDR_BOX(edtTitle, "Job Title:", szTitle),
};

// Laid out in two columns of four.
const EditBox kPhoneBoxes[] = {
    ADDR_BOX(edtBusiTel, "Business:", szWorkPhone),
    ADDR_BOX(edtHomeTel, "Home:", szHomePhone),
    ADDR_BOX(edtMobileTel, "Mobile:", szMobilePhone),
    ADDR_BOX(edtOtherTel, "Other:", szOtherPhone),
    ADDR_BOX(edtEmail, "Email:", szEmail),
    ADDR_BOX(edtFax, "Fax:", szWorkFax),
    ADDR_BOX(edtPager, "Pager:", szPager),
    ADDR_BOX(edtMainTel, "Main:", szPrimaryPhone),
};

const EditBox kCategoryBoxes[] = {
    ADDR_BOX(edtCategory, "Category:", szCategory),
};

// One address tab: its street memo takes grid row 0 and the four edits rows 1 to 4.
struct AddressSheet {
    QWidget* TfmAddrDetail::*sheet;
    const char* szName;
    const char* szCaption;
    MemoBox street;
    EditBox boxes[4];
};

const AddressSheet kAddressSheets[] = {
    {&TfmAddrDetail::tBusiAddr,
     "tBusiAddr",
     "Business",
     ADDR_BOX(memBusiStreet, "Street:", szWorkStreet),
     {ADDR_BOX(edtBusiCity, "City:", szWorkCity), ADDR_BOX(edtBusiState, "State:", szWorkState),
      ADDR_BOX(edtBusiPostal, "Postal Code:", szWorkPostal), ADDR_BOX(edtBusiCountry, "Country:", szWorkCountry)}},
    {&TfmAddrDetail::tHomeAddr,
     "tHomeAddr",
     "Home",
     ADDR_BOX(memHomeStreet, "Street:", szHomeStreet),
     {ADDR_BOX(edtHomeCity, "City:", szHomeCity), ADDR_BOX(edtHomeState, "State:", szHomeState),
      ADDR_BOX(edtHomePostal, "Postal Code:", szHomePostal), ADDR_BOX(edtHomeCountry, "Country:", szHomeCountry)}},
    {&TfmAddrDetail::tOtherAddr,
     "tOtherAddr",
     "Other",
     ADDR_BOX(memOtherStreet, "Street:", szOtherStreet),
     {ADDR_BOX(edtOtherCity, "City:", szOtherCity), ADDR_BOX(edtOtherState, "State:", szOtherState),
      ADDR_BOX(edtOtherPostal, "Postal Code:", szOtherPostal),
      ADDR_BOX(edtOtherCountry, "Country:", szOtherCountry)}},
};

// Only the name is used when the constructor creates memNotes; the offset and width feed
// UpdateDialog.
const MemoBox kNotesBox = ADDR_BOX(memNotes, "", szNote);

// The first nine of the contact's custom fields.
const EditBox kCustomBoxes[] = {
    ADDR_BOX(edtCustom1, "Custom 1:", szCustom[0]), ADDR_BOX(edtCustom2, "Custom 2:", szCustom[1]),
    ADDR_BOX(edtCustom3, "Custom 3:", szCustom[2]), ADDR_BOX(edtCustom4, "Custom 4:", szCustom[3]),
    ADDR_BOX(edtCustom5, "Custom 5:", szCustom[4]), ADDR_BOX(edtCustom6, "Custom 6:", szCustom[5]),
    ADDR_BOX(edtCustom7, "Custom 7:", szCustom[6]), ADDR_BOX(edtCustom8, "Custom 8:", szCustom[7]),
    ADDR_BOX(edtCustom9, "Custom 9:", szCustom[8]),
};

const EditBox kChatBoxes[] = {
    ADDR_BOX(edtIM1, "IM 1:", szIM1),
    ADDR_BOX(edtIM2, "IM 2:", szIM2),
    ADDR_BOX(edtHomepage, "Home Page:", szWorkHomePage),
};

#undef ADDR_BOX

// UpdateDialog fills every single-line box through this list; a new EditBox table left out of it
// would never show its member. Address sheet edits are filled separately.
const std::span<const EditBox> kEditBoxes[] = {kNameBoxes, kPhoneBoxes, kCategoryBoxes, kCustomBoxes, kChatBoxes};

QString MemberText(const CommAddrRec* pRec, std::size_t nOffset, std::size_t nWidth)
{
    return RecordText(reinterpret_cast<const char*>(pRec) + nOffset, nWidth);
}

// Ascii letters, digits, '-' and any letter or digit beyond ascii (an international name).
bool IsHostLabel(QStringView label)
{
    // An empty label, as in a..b, fails, as does one starting or ending with a hyphen;
    // isLetterOrNumber accepts letters beyond ascii.
    if (label.isEmpty() || label.front() == u'-' || label.back() == u'-')
        return false;
    for (const QChar ch : label)
        if (!ch.isLetterOrNumber() && ch != u'-')
            return false;
    return true;
}

bool IsAllDigits(QStringView text)
{
    for (const QChar ch : text)
        if (!ch.isDigit())
            return false;
    // Empty text is not all digits, so an empty port or label fails.
    return !text.isEmpty();
}

// A dotted host name such as www.example.com, or four numbers such as 192.168.0.1, with an
// optional port.
bool IsHostName(QStringView host)
{
    // Splits at the first colon: the rest must be digits, so example.com:8080 passes and
    // example.com: or a.b:1:2 fails.
    const qsizetype nColon = host.indexOf(u':');
    if (nColon >= 0) {
        if (!IsAllDigits(host.sliced(nColon + 1)))
            return false;
        host = host.first(nColon);
    }
    const QList<QStringView> labels = host.split(u'.');
    // At least one dot is needed, so a single name such as localhost is refused.
    if (labels.size() < 2)
        return false;
    for (const QStringView label : labels)
        if (!IsHostLabel(label))
            return false;
    if (!IsAllDigits(labels.back()))
        return true;
    if (labels.size() != 4)
        return false;
    for (const QStringView label : labels)
        if (!IsAllDigits(label))
            return false;
    return true;
}

// What btnGo may hand to the shell for a home page text, or the empty text. The text may come
// from a CSV file, and the shell opens local files and starts programs as readily as web
// pages, so only web addresses pass.
QString WebAddressOf(const QString& text)
{
    // Any control character, such as a tab or line break, anywhere in the trimmed text refuses it.
    const QString address = text.trimmed();
    for (const QChar ch : address)
        if (ch.category() == QChar::Other_Control)
            return {};
    for (const QLatin1StringView scheme : {QLatin1StringView("http://"), QLatin1StringView("https://")})
        if (address.startsWith(scheme, Qt::CaseInsensitive))
            return address.size() > scheme.size() ? address : QString();
    const qsizetype nHostEnd = address.indexOf(QRegularExpression("[/?#]"));
    const QStringView host = QStringView(address).first(nHostEnd < 0 ? address.size() : nHostEnd);
    return IsHostName(host) ? "http://" + address : QString();
}

}  // namespace

TfmAddrDetail::TfmAddrDetail(QWidget* owner) : TDetailDialog(owner, "fmAddrDetail", "Contact detail information")
{
    // Fills boxes down then across: box i goes to row i % nRows and column i / nRows, so with
    // nRows 4 the sixth phone box (index 5, Fax) lands in row 1 of column 1.
    const auto addEdits = [this](QGridLayout* grid, std::span<const EditBox> boxes, int nRows) {
        for (int nIndex = 0; nIndex < static_cast<int>(boxes.size()); ++nIndex) {
            const EditBox& box = boxes[nIndex];
            this->*box.control = AddEdit(grid, nIndex % nRows, box.szName, box.szLabel, nIndex / nRows);
        }
    };
    // Returns the group with the grid laid out inside it, for the caller to fill and place.
    const auto addGroup = [](QWidget* parent, const char* szCaption) {
        auto* group = new QGroupBox(QString::fromUtf8(szCaption), parent);
        return std::pair{group, new QGridLayout(group)};
    };

    pMain = new QTabWidget(this);
    pMain->setObjectName("pMain");

    tGen = new QWidget(pMain);
    tGen->setObjectName("tGen");
    pMain->addTab(tGen, "General");
    auto* general = new QVBoxLayout(tGen);
    const auto [nameGroup, nameGrid] = addGroup(tGen, " Name ");
    addEdits(nameGrid, kNameBoxes, static_cast<int>(std::size(kNameBoxes)));
    const auto [phoneGroup, phoneGrid] = addGroup(tGen, " Telephone Numbers ");
    addEdits(phoneGrid, kPhoneBoxes, 4);
    const auto [birthdayGroup, birthdayGrid] = addGroup(tGen, " Birthday ");
    edtBirthday = new QLineEdit(birthdayGroup);
    edtBirthday->setObjectName("edtBirthday");
    birthdayGrid->addWidget(edtBirthday, 0, 0);
    const auto [anniversaryGroup, anniversaryGrid] = addGroup(tGen, " Anniversary ");
    edtAnniversary = new QLineEdit(anniversaryGroup);
    edtAnniversary->setObjectName("edtAnniversary");
    anniversaryGrid->addWidget(edtAnniversary, 0, 0);
    cbPrivate = AddCheck(tGen, "cbPrivate", "Private");
    auto* categoryGrid = new QGridLayout;
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(birthdayGroup);
    bottom->addWidget(anniversaryGroup);
    bottom->addLayout(categoryGrid, 1);
    general->addWidget(nameGroup);
    general->addWidget(phoneGroup);
    general->addLayout(bottom);
    general->addStretch();
    // The grid has its widget only once it sits in the sheet's layout.
    addEdits(categoryGrid, kCategoryBoxes, 1);
    // cbPrivate, made on tGen by AddCheck, moves into the category grid at row 1, column 1.
    categoryGrid->addWidget(cbPrivate, 1, 1);

    tAddr = new QWidget(pMain);
    tAddr->setObjectName("tAddr");
    pMain->addTab(tAddr, "Address");
    pAddr = new QTabWidget(tAddr);
    pAddr->setObjectName("pAddr");
    (new QVBoxLayout(tAddr))->addWidget(pAddr);
    for (const AddressSheet& sheet : kAddressSheets) {
        auto* page = new QWidget(pAddr);
        page->setObjectName(sheet.szName);
        this->*sheet.sheet = page;
        pAddr->addTab(page, sheet.szCaption);
        auto* grid = new QGridLayout(page);
        this->*sheet.street.control = AddMemo(grid, 0, sheet.street.szName, sheet.street.szLabel);
        for (int nIndex = 0; nIndex < static_cast<int>(std::size(sheet.boxes)); ++nIndex) {
            const EditBox& box = sheet.boxes[nIndex];
            this->*box.control = AddEdit(grid, nIndex + 1, box.szName, box.szLabel);
        }
    }

    tNotes = new QWidget(pMain);
    tNotes->setObjectName("tNotes");
    pMain->addTab(tNotes, "Notes");
    memNotes = new QPlainTextEdit(tNotes);
    memNotes->setObjectName(kNotesBox.szName);
    memNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(tNotes))->addWidget(memNotes);

    tOther = new QWidget(pMain);
    tOther->setObjectName("tOther");
    pMain->addTab(tOther, "Other Information");
    auto* other = new QVBoxLayout(tOther);
    const auto [customGroup, customGrid] = addGroup(tOther, " Custom Fields ");
    // Nine custom boxes in five rows: five in column 0, four in column 1.
    addEdits(customGrid, kCustomBoxes, 5);
    // "&&": the group box would take a single "&" for a mnemonic and hide it.
    const auto [chatGroup, chatGrid] = addGroup(tOther, " Chat && Web ");
    addEdits(chatGrid, kChatBoxes, static_cast<int>(std::size(kChatBoxes)));
    btnGo = new QPushButton(">>", chatGroup);
    btnGo->setObjectName("btnGo");
    btnGo->setFixedWidth(40);
    // Row 2 is the Home Page row of the chat grid, so the button sits beside the edit it opens.
    chatGrid->addWidget(btnGo, 2, 2);
    other->addWidget(customGroup);
    other->addWidget(chatGroup);
    other->addStretch();

    auto* body = new QVBoxLayout;
    body->addWidget(pMain);
    SetBody(body, QSize(560, 500));

    connect(btnGo, &QPushButton::clicked, this, &TfmAddrDetail::btnGoClick);

    // Leaves m_pRec null, so UpdateDialog refuses until SetRecord gives a record.
    FormCreate();
}

void TfmAddrDetail::FormCreate() { m_pRec = nullptr; }

// Keeps only the pointer, so the record must stay alive while the dialog shows it; a null record
// returns false.
bool TfmAddrDetail::SetRecord(const CommAddrRec* pRec)
{
    m_pRec = pRec;
    return UpdateDialog(false);
}

bool TfmAddrDetail::UpdateDialog(bool bSave)
{
    if (!m_pRec)
        return false;
    // Saving reads nothing back from the boxes and always succeeds once a record is set.
    if (bSave)
        return true;

    for (const std::span<const EditBox> boxes : kEditBoxes)
        for (const EditBox& box : boxes)
            (this->*box.control)->setText(MemberText(m_pRec, box.nOffset, box.nWidth));
    for (const AddressSheet& sheet : kAddressSheets) {
        ShowMemoText(this->*sheet.street.control, MemberText(m_pRec, sheet.street.nOffset, sheet.street.nWidth));
        for (const EditBox& box : sheet.boxes)
            (this->*box.control)->setText(MemberText(m_pRec, box.nOffset, box.nWidth));
    }
    ShowMemoText(memNotes, MemberText(m_pRec, kNotesBox.nOffset, kNotesBox.nWidth));
    // A day of 0 or less, or one IsOutlookDate rejects, shows as an empty box.
    edtBirthday->setText(DayText(m_pRec->dBirthday));
    edtAnniversary->setText(DayText(m_pRec->dAnniversary));
    // Any nonzero nPrivate checks the box.
    cbPrivate->setChecked(m_pRec->nPrivate != 0);
    return true;
}

void TfmAddrDetail::btnGoClick()
{
    // Text WebAddressOf refuses gives the empty text and the click does nothing; an accepted
    // address goes to the shell as UTF-8.
    const QString address = WebAddressOf(edtHomepage->text());
    if (!address.isEmpty())
        ShellOpenFile(address.toUtf8().constData());
}
