/*
 * Shows one CSV column entry and edits it in place when it is a custom column. The heading and the
 * field combo come from the field table of the kind in AppSettings.AppFlag, through kKinds.
 * SetEntry fills the controls: a table field is shown read-only, and a custom column is shown as
 * one of three value kinds (record field, sequence start or fixed text). The checked radio decides
 * which value control is enabled. OK writes a custom column back through StoreEntry and accepts,
 * while a table field is accepted unchanged.
 */
#include "main/Fieldprop.h"

#include "common/outlook/FieldEntry.h"
#include "common/outlook/OlAddrUtil.h"
#include "common/outlook/OlDateUtil.h"
#include "common/outlook/OlNoteUtil.h"
#include "common/outlook/OlTaskUtil.h"
#include "main/engine/Apputil.h"
#include "main/DetailForm.h"
#include "main/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <limits>

namespace {

// What the dialog needs of each kind: its heading and its field table.
struct KindFields {
    int nFlag;
    const char* szDesc;
    int (*GetFieldCount)();
    const CsvFieldEntry* (*GetFieldDef)(unsigned);
};

// A flag not listed here leaves no heading and an empty field combo, and makes OK do nothing.
const KindFields kKinds[] = {
    {FLAG_ADDR, "Contacts Field Properties:", &OlAddrUtil::GetFieldCount, &OlAddrUtil::GetFieldDef},
    {FLAG_DATE, "Calendar Field Properties:", &OlDateUtil::GetFieldCount, &OlDateUtil::GetFieldDef},
    {FLAG_TASK, "Task Field Properties:", &OlTaskUtil::GetFieldCount, &OlTaskUtil::GetFieldDef},
    {FLAG_NOTE, "Notes Field Properties:", &OlNoteUtil::GetFieldCount, &OlNoteUtil::GetFieldDef},
};

const KindFields* KindOf(int nFlag)
{
    for (const KindFields& kind : kKinds)
        if (kind.nFlag == nFlag)
            return &kind;
    return nullptr;
}

// Each code is stored as item data, so SetEntry selects the type by findData.
const struct {
    int nCode;
    const char* szText;
} kTypes[] = {
    {0, "None"}, {1, "Integer"}, {2, "Float"}, {3, "DateTime"}, {4, "String"}, {5, "Boolean"},
};

// The decimal number the text starts with (after blanks, with an optional sign), held to the
// range of a LONG; 0 when it starts with anything else.
LONG LeadingNumber(const QString& text)
{
    // The value is capped at kLimit + 1, so the long long never overflows. A negative number ends
    // at most at -(max+1), the lowest LONG, and a positive one is capped at the LONG maximum.
    // "12ab" gives 12; "abc" and "+" give 0.
    constexpr long long kLimit = std::numeric_limits<LONG>::max();
    const QString trimmed = text.trimmed();
    qsizetype nPos = 0;
    const bool bNegative = !trimmed.isEmpty() && trimmed[0] == u'-';
    if (!trimmed.isEmpty() && (trimmed[0] == u'-' || trimmed[0] == u'+'))
        ++nPos;
    long long nValue = 0;
    for (; nPos < trimmed.size() && trimmed[nPos] >= u'0' && trimmed[nPos] <= u'9'; ++nPos)
        nValue = std::min(nValue * 10 + (trimmed[nPos].unicode() - u'0'), kLimit + 1);
    return static_cast<LONG>(bNegative ? -nValue : std::min(nValue, kLimit));
}

QString BstrText(BSTR bstrText)
{
    // The length comes from SysStringLen, so the whole BSTR is read; a null BSTR gives an empty
    // text.
    return bstrText ? QString::fromUtf16(bstrText, SysStringLen(bstrText)) : QString();
}

QLabel* AddLabel(QWidget* parent, const char* szName, const char* szCaption)
{
    auto* label = new QLabel(QString::fromUtf8(szCaption), parent);
    label->setObjectName(szName);
    return label;
}

QPushButton* AddButton(QWidget* parent, const char* szName, const char* szCaption)
{
    auto* button = new QPushButton(QString::fromUtf8(szCaption), parent);
    button->setObjectName(szName);
    button->setMinimumSize(92, 30);
    return button;
}

template <typename Control>
Control* AddControl(QWidget* parent, const char* szName)
{
    auto* control = new Control(parent);
    control->setObjectName(szName);
    return control;
}

void SelectItemWithData(QComboBox* list, int nData)
{
    // findData gives -1 when no item carries nData, which leaves no item selected.
    list->setCurrentIndex(list->findData(nData));
}

}  // namespace

TfmFieldProp::TfmFieldProp(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("fmFieldProp");
    setWindowTitle("Field Properties");

    lblDesc = AddLabel(this, "lblDesc", "");
    QFont bold = lblDesc->font();
    bold.setBold(true);
    lblDesc->setFont(bold);
    Label1 = AddLabel(this, "Label1", "Field Name:");
    edtName = AddControl<QLineEdit>(this, "edtName");
    Label1->setBuddy(edtName);

    suiGroupBox1 = new QGroupBox(" Field Value ", this);
    suiGroupBox1->setObjectName("suiGroupBox1");
    rbtnField = AddRadio(suiGroupBox1, "rbtnField", "Contact record field");
    cbField = AddControl<QComboBox>(suiGroupBox1, "cbField");
    rbtnNumber = AddRadio(suiGroupBox1, "rbtnNumber", "Seq. number starting from");
    edtNumber = AddControl<QLineEdit>(suiGroupBox1, "edtNumber");
    rbtnString = AddRadio(suiGroupBox1, "rbtnString", "Fixed String:");
    edtString = AddControl<QLineEdit>(suiGroupBox1, "edtString");
    // Fixed texts are kept whole, however long.
    edtString->setMaxLength(INT_MAX);
    auto* valueLayout = new QVBoxLayout(suiGroupBox1);
    valueLayout->addWidget(rbtnField);
    valueLayout->addWidget(cbField);
    valueLayout->addWidget(rbtnNumber);
    valueLayout->addWidget(edtNumber);
    valueLayout->addWidget(rbtnString);
    valueLayout->addWidget(edtString);

    Label2 = AddLabel(this, "Label2", "Field Type:");
    cbType = AddControl<QComboBox>(this, "cbType");
    Label2->setBuddy(cbType);
    Label3 = AddLabel(this, "Label3", "Field Length:");
    edtLength = AddControl<QLineEdit>(this, "edtLength");
    edtLength->setFixedWidth(80);
    Label3->setBuddy(edtLength);
    Label4 = AddLabel(this, "Label4", "characters long.");

    btnOK = AddButton(this, "btnOK", "OK");
    btnOK->setDefault(true);
    btnCancel = AddButton(this, "btnCancel", "Cancel");

    auto* properties = new QGridLayout;
    properties->addWidget(Label2, 0, 0);
    properties->addWidget(cbType, 0, 1, 1, 2);
    properties->addWidget(Label3, 1, 0);
    properties->addWidget(edtLength, 1, 1);
    properties->addWidget(Label4, 1, 2);
    properties->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->addWidget(lblDesc);
    layout->addWidget(Label1);
    layout->addWidget(edtName);
    layout->addWidget(suiGroupBox1);
    layout->addLayout(properties);
    layout->addStretch();
    layout->addLayout(buttons);
    // Fixed-size, matching the hint given to QDialog.
    setFixedSize(401, 429);

    connect(btnOK, &QPushButton::clicked, this, &TfmFieldProp::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Toggled rather than clicked: the handlers also run when the program checks a button.
    connect(rbtnField, &QRadioButton::toggled, this, [this](bool bChecked) {
        if (bChecked)
            rbtnFieldClick();
    });
    connect(rbtnNumber, &QRadioButton::toggled, this, [this](bool bChecked) {
        if (bChecked)
            rbtnNumberClick();
    });
    connect(rbtnString, &QRadioButton::toggled, this, [this](bool bChecked) {
        if (bChecked)
            rbtnStringClick();
    });

    // Fills the combos, which must have their items before SetEntry selects among them.
    FormCreate();
}

void TfmFieldProp::FormCreate()
{
    // Field items carry their nId as data. No field is current afterwards, so a new custom column
    // has none chosen until the user picks one.
    for (const auto& type : kTypes)
        cbType->addItem(type.szText, type.nCode);
    if (const KindFields* pKind = KindOf(AppSettings.AppFlag)) {
        const int nCount = pKind->GetFieldCount();
        for (int nPos = 1; nPos <= nCount; ++nPos)
            if (const CsvFieldEntry* pRow = pKind->GetFieldDef(static_cast<unsigned>(nPos)))
                cbField->addItem(QString::fromUtf8(pRow->szName), pRow->nId);
    }
    cbField->setCurrentIndex(-1);
}

void TfmFieldProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred after the base class has shown it.
    CentreOnScreen(*this);
}

// OK and Cancel are not in this list, so they stay usable in the read-only view.
void TfmFieldProp::EnableEditing(bool bEnable)
{
    for (QWidget* control : std::initializer_list<QWidget*>{edtName, rbtnField, rbtnNumber, rbtnString, cbField,
                                                            edtNumber, edtString, cbType, edtLength})
        control->setEnabled(bEnable);
}

// Only the control of the checked value kind is enabled.
void TfmFieldProp::EnableValueControl(const QWidget* valueControl)
{
    for (QWidget* control : std::initializer_list<QWidget*>{cbField, edtNumber, edtString})
        control->setEnabled(control == valueControl);
}

void TfmFieldProp::rbtnFieldClick() { EnableValueControl(cbField); }

void TfmFieldProp::rbtnNumberClick() { EnableValueControl(edtNumber); }

void TfmFieldProp::rbtnStringClick() { EnableValueControl(edtString); }

void TfmFieldProp::SetEntry(CsvFieldEntry* pEntry)
{
    // A null entry is ignored, and any entry set before stays.
    if (!pEntry)
        return;
    m_pEntry = pEntry;

    const KindFields* pKind = KindOf(AppSettings.AppFlag);
    lblDesc->setText(pKind ? pKind->szDesc : "");
    edtName->setText(RecordText(pEntry->szName));

    if (IsCustomField(pEntry)) {
        EnableEditing(true);
        switch (pEntry->nType) {
        case CUSTOM_KIND_FIELD:
            rbtnField->setChecked(true);
            // The value is read only when the variant holds the expected type; otherwise the field
            // is -1 (none), the number 0 and the text empty.
            SelectItemWithData(cbField, pEntry->vValue.vt == VT_I4 ? pEntry->vValue.lVal : -1);
            break;
        case CUSTOM_KIND_SEQUENCE:
            rbtnNumber->setChecked(true);
            edtNumber->setText(QString::number(pEntry->vValue.vt == VT_I4 ? pEntry->vValue.lVal : 0));
            break;
        case CUSTOM_KIND_TEXT:
            rbtnString->setChecked(true);
            edtString->setText(pEntry->vValue.vt == VT_BSTR ? BstrText(pEntry->vValue.bstrVal) : QString());
            break;
        default:
            UncheckAll({rbtnField, rbtnNumber, rbtnString});
            break;
        }
    } else {
        // Checking first fires the toggled handler, which enables cbField; EnableEditing(false)
        // then disables everything. In the reverse order the field combo would stay enabled.
        rbtnField->setChecked(true);
        EnableEditing(false);
        SelectItemWithData(cbField, pEntry->nId);
    }

    // A type code not in kTypes leaves the type combo as it was.
    const int nTypeItem = cbType->findData(pEntry->nType);
    if (nTypeItem >= 0)
        cbType->setCurrentIndex(nTypeItem);
    edtLength->setText(QString::number(pEntry->nLength));
}

void TfmFieldProp::btnOKClick()
{
    if (!m_pEntry || !KindOf(AppSettings.AppFlag))
        return;
    // Only custom columns are stored; a failed store keeps the dialog open.
    if (IsCustomField(m_pEntry) && !StoreEntry())
        return;
    accept();
}

// The new value is made before the old one is given up, so a refusal leaves the entry whole.
bool TfmFieldProp::StoreEntry()
{
    // value stays VT_EMPTY when no radio is checked, and then only the name is stored.
    VARIANT value;
    VariantInit(&value);
    int nType = m_pEntry->nType;
    if (rbtnField->isChecked()) {
        if (cbField->currentIndex() < 0) {
            ShowMessageBox(this, "Please choose a record field.", "Brindle Error", TMessageIcon::Error);
            return false;
        }
        nType = CUSTOM_KIND_FIELD;
        value.vt = VT_I4;
        value.lVal = cbField->currentData().toInt();
    } else if (rbtnNumber->isChecked()) {
        nType = CUSTOM_KIND_SEQUENCE;
        value.vt = VT_I4;
        // A text that does not start with a number gives 0, as LeadingNumber defines.
        value.lVal = LeadingNumber(edtNumber->text());
    } else if (rbtnString->isChecked()) {
        const QString text = edtString->text();
        // The BSTR is built from the UTF-16 data with an explicit length, so the text is copied
        // whole.
        value.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()), static_cast<UINT>(text.size()));
        if (!value.bstrVal) {
            ShowMessageBox(this, "Not enough memory to keep the fixed text.", "Brindle Error", TMessageIcon::Error);
            return false;
        }
        nType = CUSTOM_KIND_TEXT;
        value.vt = VT_BSTR;
    }

    // The name is cut to fit szName and is stored whatever the value.
    CutText(m_pEntry->szName, sizeof m_pEntry->szName, edtName->text().toUtf8().toStdString());
    if (value.vt != VT_EMPTY) {
        // A preset's form fits the field it was chosen for, not another.
        const bool bSameField = nType == CUSTOM_KIND_FIELD && m_pEntry->nType == CUSTOM_KIND_FIELD
                                && m_pEntry->vValue.vt == VT_I4 && m_pEntry->vValue.lVal == value.lVal;
        // For example, an entry placing field 12 in a preset's form keeps that form when OK is
        // pressed with field 12 still chosen. Choosing field 13, or a number or text, resets it to
        // AsField.
        if (!bSameField)
            m_pEntry->nFormat = TColumnFormat::AsField;
        // The old value, and any BSTR in it, is released first; the new value's contents then pass
        // to the entry by plain copy.
        VariantClear(&m_pEntry->vValue);
        m_pEntry->vValue = value;
        m_pEntry->nType = nType;
    }
    return true;
}
