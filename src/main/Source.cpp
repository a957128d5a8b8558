/*
 * Builds the CSV-file wizard page and moves its choices between the widgets and the shared
 * AppSettings. UpdatePage either fills the widgets from the settings through ShowSettings, or,
 * when leaving, validates and stores them through StoreSettings. StoreSettings then creates the
 * conversion objects, copies the path into the kind's CSV file buffer, and opens or checks the
 * file; an import file is then read and decoded whole into pCsvSource. While the user edits the
 * path, quote, delimiter or encoding, ShowDetection describes an import file again from the
 * on-screen choices. In StoreSettings the name is checked before anything is stored, and AddTitle
 * is stored only after every step has succeeded.
 */
#include "main/Source.h"

#include "common/misc/CsvEncodingTable.h"
#include "common/misc/CxFile.h"
#include "main/engine/Apputil.h"
#include "main/engine/ConvKind.h"
#include "main/engine/ConvObjects.h"
#include "main/engine/CsvFileChecks.h"
#include "main/engine/CsvSource.h"
#include "main/FileDialog.h"
#include "main/MessageBox.h"
#include "main/ProgressDisplay.h"
#include "platform/WinCompat.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cerrno>
#include <cstring>
#include <string>

// Global handle to the page, declared extern in the header; it starts null and nothing in this
// file assigns it.
TfmSource* fmSource = nullptr;

namespace {

// Of a custom quotation text only this many characters are kept.
constexpr int kCustomQuoteChars = 6;

// Pairs a kind flag with the caption of its open-file dialog; BrowseTitle scans it in order and
// takes the first row whose flag matches.
const struct {
    int nFlag;
    const char* szTitle;
} kBrowseTitles[] = {
    {FLAG_ADDR, "Open Contacts CSV file"},
    {FLAG_DATE, "Open Calendar CSV file"},
    {FLAG_TASK, "Open Tasks CSV file"},
    {FLAG_NOTE, "Open Notes CSV file"},
};

// The dialog's own default title for any other kind.
QString BrowseTitle(int nFlag)
{
    for (const auto& row : kBrowseTitles) {
        if (row.nFlag == nFlag)
            return QString::fromUtf8(row.szTitle);
    }
    return {};
}

// Sets the object name and hands back the same pointer, still typed as the concrete control, so
// each widget is created, named and stored in one expression without a cast.
template <class TControl>
TControl* Named(TControl* control, const char* szName)
{
    control->setObjectName(szName);
    return control;
}

// The text cut to whole characters of at most nMax bytes.
std::string CutTo(const QString& text, std::size_t nMax)
{
    // toStdString gives UTF-8, so the limit counts bytes, not characters: a string whose last
    // character is two bytes long and would cross nMax loses that whole character rather than half
    // of it.
    const std::string bytes = text.toStdString();
    return bytes.substr(0, CutTextLength(bytes, nMax));
}

// nError is the errno value the caller captured right after the failed call; the file name is
// shown as UTF-8, while the reason text is taken in the local 8-bit encoding.
QString OpenErrorMessage(const char* szFile, int nError)
{
    return QString("Error opening CSV file: %1\n%2")
        .arg(QString::fromUtf8(szFile), QString::fromLocal8Bit(OpenFailureReason(szFile, nError).c_str()));
}

}  // namespace

TfmSource::TfmSource(QWidget* parent) : TWizardPage(parent)
{
    setObjectName("fmSource");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 24, 40, 24);

    suiGroupBox1 = Named(new QGroupBox(" CSV File ", this), "suiGroupBox1");
    layout->addWidget(suiGroupBox1);
    layout->addStretch();
    // Column 0 holds the row labels and column 1 the controls or row layouts; the check boxes and
    // the detection label in rows 4 to 6 span both columns.
    auto* grid = new QGridLayout(suiGroupBox1);
    grid->setContentsMargins(20, 16, 20, 16);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);

    Label4 = Named(new QLabel("CSV File Path:", suiGroupBox1), "Label4");
    edtCSVFile = Named(new QLineEdit(suiGroupBox1), "edtCSVFile");
    btnCSVBrowse = Named(new QPushButton("...", suiGroupBox1), "btnCSVBrowse");
    btnCSVBrowse->setFixedWidth(32);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edtCSVFile, 1);
    fileRow->addWidget(btnCSVBrowse);
    grid->addWidget(Label4, 0, 0);
    grid->addLayout(fileRow, 0, 1);

    Label2 = Named(new QLabel("Quotation Mark:", suiGroupBox1), "Label2");
    rbtnQuoteNone = Named(new QRadioButton("None", suiGroupBox1), "rbtnQuoteNone");
    rbtnQuoteDouble = Named(new QRadioButton("Double ( \" )", suiGroupBox1), "rbtnQuoteDouble");
    rbtnQuoteSingle = Named(new QRadioButton("Single ( ' )", suiGroupBox1), "rbtnQuoteSingle");
    rbtnQuoteCustom = Named(new QRadioButton("Custom", suiGroupBox1), "rbtnQuoteCustom");
    edtQuoteCustom = Named(new QLineEdit(suiGroupBox1), "edtQuoteCustom");
    edtQuoteCustom->setFixedWidth(80);
    auto* quoteRow = new QHBoxLayout;
    // The casts give the brace list one element type, QWidget*, so it can form a single
    // initializer list from radio buttons and a line edit.
    for (QWidget* control : {static_cast<QWidget*>(rbtnQuoteNone), static_cast<QWidget*>(rbtnQuoteDouble),
                             static_cast<QWidget*>(rbtnQuoteSingle), static_cast<QWidget*>(rbtnQuoteCustom),
                             static_cast<QWidget*>(edtQuoteCustom)})
        quoteRow->addWidget(control);
    quoteRow->addStretch();
    grid->addWidget(Label2, 1, 0);
    grid->addLayout(quoteRow, 1, 1);

    Label3 = Named(new QLabel("If the file is existed:", suiGroupBox1), "Label3");
    rbtnAppend = Named(new QRadioButton("Append to Existed File", suiGroupBox1), "rbtnAppend");
    rbtnOverwrite = Named(new QRadioButton("Overwrite the Existed File", suiGroupBox1), "rbtnOverwrite");
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(rbtnAppend);
    modeRow->addWidget(rbtnOverwrite);
    modeRow->addStretch();
    grid->addWidget(Label3, 2, 0);
    grid->addLayout(modeRow, 2, 1);

    Label5 = Named(new QLabel("Delimiter:", suiGroupBox1), "Label5");
    cbDelimiter = Named(new QComboBox(suiGroupBox1), "cbDelimiter");
    // StoreSettings writes currentIndex straight into AppSettings.Delimiter, and ChosenReadOptions
    // passes it to the reader, so inserting or reordering an item changes what every stored code
    // means.
    cbDelimiter->addItems({"Comma", "Semicolon", "Tab", "Detect"});  // in the order of the setting's codes
    Label6 = Named(new QLabel("Encoding:", suiGroupBox1), "Label6");
    cbEncoding = Named(new QComboBox(suiGroupBox1), "cbEncoding");
    // Detect takes index 0, so the first table row is index 1; StoreSettings stores this combo
    // index unchanged as AppSettings.Encoding.
    cbEncoding->addItem("Detect");
    for (const TCsvEncodingRow& row : CsvEncodingRows())  // in the order of the setting's codes
        cbEncoding->addItem(row.szName);
    lblEncodingNote = Named(new QLabel(suiGroupBox1), "lblEncodingNote");
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(cbDelimiter);
    formatRow->addSpacing(24);
    formatRow->addWidget(Label6);
    formatRow->addWidget(cbEncoding);
    formatRow->addWidget(lblEncodingNote);
    formatRow->addStretch();
    grid->addWidget(Label5, 3, 0);
    grid->addLayout(formatRow, 3, 1);

    cbAddTitle = Named(new QCheckBox("Add field title text when exporting Outlook information to CSV file. ", suiGroupBox1),
                       "cbAddTitle");
    grid->addWidget(cbAddTitle, 4, 0, 1, 2);
    cbByteOrderMark = Named(new QCheckBox("Begin the file with a byte-order mark (for spreadsheets)", suiGroupBox1),
                            "cbByteOrderMark");
    grid->addWidget(cbByteOrderMark, 5, 0, 1, 2);
    lblDetected = Named(new QLabel(suiGroupBox1), "lblDetected");
    lblDetected->setWordWrap(true);
    grid->addWidget(lblDetected, 6, 0, 1, 2);

    // Two groups of radio buttons in one box; the quote group may also have none checked.
    auto* quoteGroup = new QButtonGroup(this);
    // The quote buttons get their own group so that checking Append or Overwrite, which share the
    // same parent box, does not uncheck a quote button.
    for (QRadioButton* button : {rbtnQuoteNone, rbtnQuoteDouble, rbtnQuoteSingle, rbtnQuoteCustom})
        quoteGroup->addButton(button);
    // Both groups are children of the page, so the page owns and deletes them.
    auto* modeGroup = new QButtonGroup(this);
    modeGroup->addButton(rbtnAppend);
    modeGroup->addButton(rbtnOverwrite);

    // The browse handler only sets the path text; textChanged then runs ShowDetection.
    connect(btnCSVBrowse, &QPushButton::clicked, this, &TfmSource::btnCSVBrowseClick);
    // Each input that enters ChosenReadOptions, or changes the file, runs ShowDetection again; the
    // append/overwrite buttons and the check boxes are left unconnected because reading does not
    // use them.
    connect(edtCSVFile, &QLineEdit::textChanged, this, &TfmSource::ShowDetection);
    connect(cbDelimiter, &QComboBox::currentIndexChanged, this, &TfmSource::ShowDetection);
    connect(cbEncoding, &QComboBox::currentIndexChanged, this, &TfmSource::ShowDetection);
    connect(quoteGroup, &QButtonGroup::buttonToggled, this, &TfmSource::ShowDetection);
    connect(edtQuoteCustom, &QLineEdit::textChanged, this, &TfmSource::ShowDetection);
}

// Saving returns StoreSettings' result, so any failed check or step yields false; loading always
// returns true.
bool TfmSource::UpdatePage(bool bSave)
{
    if (bSave)
        return StoreSettings();
    ShowSettings();
    return true;
}

void TfmSource::ShowSettings()
{
    // A kind without a CSV file buffer gives null, and the edit then keeps whatever text it had.
    if (const char* szFile = KindCsvFile(AppSettings.AppFlag))
        edtCSVFile->setText(QString::fromUtf8(szFile));

    // Only the first byte is tested: an empty mark selects None, and a mark whose first byte is a
    // double or single quote selects that button whatever bytes follow.
    const char chQuote = AppSettings.QuoteMark[0];
    if (chQuote == '\0') {
        rbtnQuoteNone->setChecked(true);
    } else if (chQuote == '"') {
        rbtnQuoteDouble->setChecked(true);
    } else if (chQuote == '\'') {
        rbtnQuoteSingle->setChecked(true);
    } else {
        rbtnQuoteCustom->setChecked(true);
        // The custom edit is filled only in this case; for the other choices it keeps its previous
        // text.
        edtQuoteCustom->setText(QString::fromUtf8(AppSettings.QuoteMark));
    }

    (AppSettings.AppendCSV != 0 ? rbtnAppend : rbtnOverwrite)->setChecked(true);
    cbAddTitle->setChecked(AppSettings.AddTitle);

    // The encoding choice is enabled only for an import, which reads the file; the byte-order-mark
    // box is enabled only for an export, which writes it.
    const bool bImport = AppSettings.AppMode == MODE_C2O;
    cbDelimiter->setCurrentIndex(KnownDelimiterChoice(AppSettings.Delimiter));
    cbEncoding->setCurrentIndex(KnownEncodingChoice(AppSettings.Encoding));
    cbEncoding->setEnabled(bImport);
    cbByteOrderMark->setChecked(AppSettings.ByteOrderMark);
    cbByteOrderMark->setEnabled(!bImport);
    // Called directly because setText and setCurrentIndex emit nothing when the value is
    // unchanged, so the labels could otherwise keep a description from an earlier kind or mode.
    ShowDetection();
}

void TfmSource::ShowDetection()
{
    // Both labels are cleared first, so an export, an unknown kind, an empty path or a folder each
    // leave them blank.
    lblDetected->clear();
    lblEncodingNote->clear();
    if (AppSettings.AppMode != MODE_C2O)
        return;
    const std::string file = edtCSVFile->text().toStdString();
    const TConvKind* kind = FindConvKind(AppSettings.AppFlag);
    if (kind == nullptr || file.empty() || IsFolder(file.c_str()))
        return;
    // The file is described with the options as they stand on screen, not the stored settings, so
    // the user sees the effect of a choice before leaving the page.
    const TCsvFileDescription description = DescribeCsvFile(file.c_str(), *kind, ChosenReadOptions());
    lblDetected->setText(QString::fromStdString(description.szText));
    if (description.bEncodingUncertain)
        lblEncodingNote->setText(kCsvEncodingUncertainNote);
}

// The options stored before a later step fails keep their new values.
bool TfmSource::StoreSettings()
{
    // The name is checked before anything is stored, so a rejected name leaves every setting as it
    // was.
    if (!CheckFileName())
        return false;
    StoreQuoteMark();
    AppSettings.AppendCSV = rbtnAppend->isChecked() ? 1 : 0;
    AppSettings.Delimiter = cbDelimiter->currentIndex();
    AppSettings.Encoding = cbEncoding->currentIndex();
    AppSettings.ByteOrderMark = cbByteOrderMark->isChecked();

    // A failure here, including Cancel, returns with the options above already stored.
    if (!CreateConversionObjects())
        return false;

    char* szFile = KindCsvFile(AppSettings.AppFlag);
    if (szFile == nullptr)
        return false;
    // The buffer holds MAX_PATH bytes; the path is cut to MAX_PATH - 1 bytes of whole characters,
    // leaving room for the terminator.
    CutText(szFile, MAX_PATH, CutTo(edtCSVFile->text(), MAX_PATH - 1));

    // errno is cleared so that a failure which sets nothing is not reported with a stale value
    // from earlier calls.
    errno = 0;
    if (!OpenCsvFile(szFile)) {
        ShowError(OpenErrorMessage(szFile, errno));
        return false;
    }
    // Only an import is read whole here; an export gets no further than opening or checking the
    // file.
    if (AppSettings.AppMode == MODE_C2O && !LoadImportSource(szFile))
        return false;
    // Stored last, so it changes only when every earlier step has succeeded.
    AppSettings.AddTitle = cbAddTitle->isChecked();
    return true;
}

// The kind's folder is loaded here; a large one shows its progress, and Cancel stays on this
// page with no conversion objects.
bool TfmSource::CreateConversionObjects()
{
    const TConvKind* kind = FindConvKind(AppSettings.AppFlag);
    // A null kind gives an empty folder name in the caption; the display lives until the function
    // returns, around the creation call.
    const TProgressDisplay progress(this, QString("Reading the %1 folder of Outlook...").arg(kind ? kind->szAppName : ""),
                                    "items");
    const bool bCreated = CreateConvObjects();
    // Cancel takes precedence over a successful creation: the objects are destroyed, so the page
    // never keeps half-read objects.
    if (progress.Canceled()) {
        DestroyConvObjects();
        return false;
    }
    return bCreated;
}

bool TfmSource::CheckFileName()
{
    const std::string file = edtCSVFile->text().toStdString();
    // An import needs an existing path (GetFileAttributesA succeeds for folders too; OpenCsvFile
    // rejects those), while an export needs only a non-empty name, since the file may not exist
    // yet.
    if (AppSettings.AppMode == MODE_C2O) {
        if (GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES)
            return true;
        ShowError("Invalid CSV file name. Please specify an existing CSV file.");
    } else {
        if (!file.empty())
            return true;
        ShowError("Invalid CSV file name. Please try another one.");
    }
    edtCSVFile->setFocus();
    return false;
}

std::string TfmSource::ChosenQuoteMark() const
{
    // Tested in this order, so any state other than Double, Single or None, including no button
    // checked, uses the custom text; for example, "abcdefgh" keeps "abcdef", which is then cut to
    // QUOTE_MARK_SIZE - 1 bytes, and empty custom text gives an empty mark, the same as None.
    if (rbtnQuoteDouble->isChecked())
        return "\"";
    if (rbtnQuoteSingle->isChecked())
        return "'";
    if (!rbtnQuoteNone->isChecked())
        return CutTo(edtQuoteCustom->text().left(kCustomQuoteChars), QUOTE_MARK_SIZE - 1);
    return {};
}

// ChosenQuoteMark has already cut the mark to QUOTE_MARK_SIZE - 1 bytes, so it fits the buffer
// with its terminator.
void TfmSource::StoreQuoteMark() { CutText(AppSettings.QuoteMark, QUOTE_MARK_SIZE, ChosenQuoteMark()); }

// An export that overwrites empties the file only when the run starts: here it is merely
// checked, so that Cancel on a later page leaves the file as it was.
bool TfmSource::OpenCsvFile(const char* szFile)
{
    // Every mode other than MODE_O2C reads: folders are refused before opening the file read-only
    // in binary mode.
    if (AppSettings.AppMode != MODE_O2C)
        return !IsFolder(szFile) && pCsvFile->Open(szFile, "rb");
    // "a+b" creates a missing file and sends every write to its end.
    if (AppSettings.AppendCSV != 0)
        return pCsvFile->Open(szFile, "a+b");
    return CanWriteUnchanged(szFile);
}

// The whole file is read and decoded once here; the field page and the record page work on
// that text.
bool TfmSource::LoadImportSource(const char* szFile)
{
    const TConvKind* kind = FindConvKind(AppSettings.AppFlag);
    // A missing kind or source object fails without a message.
    if (kind == nullptr || pCsvSource == nullptr)
        return false;
    errno = 0;
    // SettingsReadOptions reads the stored options, which StoreSettings has just copied from these
    // same widgets.
    if (!LoadCsvSource(szFile, *kind, SettingsReadOptions(), *pCsvSource)) {
        ShowError(OpenErrorMessage(szFile, errno));
        return false;
    }
    // A file that loaded but does not look like text, or that has no rows, keeps the user on this
    // page with the focus on the path.
    if (!pCsvSource->file.bLooksLikeText) {
        ShowError("This file does not look like a CSV file");
        edtCSVFile->setFocus();
        return false;
    }
    if (!pCsvSource->bHasRows) {
        ShowError(kNoRowsToImport);
        edtCSVFile->setFocus();
        return false;
    }
    return true;
}

TCsvReadOptions TfmSource::ChosenReadOptions() const
{
    const std::string quote = ChosenQuoteMark();
    // The reader gets only the first byte of the mark, with '\0' for none; for example, a custom
    // "~~" passes '~'.
    return {quote.empty() ? '\0' : quote[0], cbDelimiter->currentIndex(), cbEncoding->currentIndex()};
}

// Every error on this page goes through this one message box, with the same title and error icon.
void TfmSource::ShowError(const QString& text) { ShowMessageBox(this, text, "Brindle Error", TMessageIcon::Error); }

void TfmSource::btnCSVBrowseClick()
{
    TOpenFileDialogSetup setup;
    setup.owner = this;
    // An unknown kind gives an empty title, which leaves the caption to the dialog.
    setup.title = BrowseTitle(AppSettings.AppFlag);
    setup.initialFile = QString::fromStdString(CutTo(edtCSVFile->text(), MAX_PATH - 1));
    setup.filters = QStringList{"CSV File(*.csv)", "All Files(*.*)"};
    // A cancelled dialog gives an empty optional and leaves the path as it was; a chosen path is
    // cut to fit the buffer StoreSettings copies it into.
    if (const auto chosen = ShowOpenFileDialog(setup))
        edtCSVFile->setText(QString::fromStdString(CutTo(*chosen, MAX_PATH - 1)));
}
