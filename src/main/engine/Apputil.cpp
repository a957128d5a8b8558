/*
 * Keeps the program-wide settings in one global struct and moves them to and from the INI section
 * through a table of rows. Each row gives a key, its type, the field's byte offset and size, and a
 * default. LoadSettings zeroes the struct and then fills each field in table order, and
 * SaveSettings writes each field back in the same order. The data-folder functions build the
 * program's folder under a shell folder, creating each level in turn.
 */
#include "main/engine/Apputil.h"

#include "common/misc/CxIniUtil.h"
#include "platform/PrivateFiles.h"

#include <cstddef>
#include <cstring>
#include <string>

// Zero-filled until LoadSettings reads the INI keys into it.
TAppSettings AppSettings{};

const char* const SETTINGS_SECTION = "Brindle";
const char* const DEBUG_LOG_NAME = "appdebug.log";

namespace {

enum class TSettingType { Int, Bool, Text };

// One INI key: where its field lies in TAppSettings and what it holds when missing.
struct TSettingRow {
    const char* szKey;
    TSettingType type;
    std::size_t nOffset;
    std::size_t nSize;
    int nDefault;
};

// The key is the field's own name as text, so renaming a field renames its INI key. The offset and
// size locate the field, so one loop serves every row.
#define SETTING_ROW(field, type, nDefault) \
    TSettingRow { #field, type, offsetof(TAppSettings, field), sizeof(TAppSettings::field), nDefault }

// In the order the keys are read and written.
const TSettingRow kSettingRows[] = {
    SETTING_ROW(AppMode, TSettingType::Int, MODE_O2C),
    SETTING_ROW(AppFlag, TSettingType::Int, FLAG_ADDR),
    SETTING_ROW(CsvAddrFile, TSettingType::Text, 0),
    SETTING_ROW(CsvDateFile, TSettingType::Text, 0),
    SETTING_ROW(CsvTaskFile, TSettingType::Text, 0),
    SETTING_ROW(CsvNoteFile, TSettingType::Text, 0),
    SETTING_ROW(QuoteMark, TSettingType::Text, 0),
    SETTING_ROW(AppendCSV, TSettingType::Int, 0),
    SETTING_ROW(EnableDebug, TSettingType::Bool, 0),
    SETTING_ROW(LogLevel, TSettingType::Int, LOG_LEVEL_LOW),
    SETTING_ROW(AddTitle, TSettingType::Bool, 0),
    SETTING_ROW(Delimiter, TSettingType::Int, DELIMITER_DETECT),
    SETTING_ROW(Encoding, TSettingType::Int, ENCODING_DETECT),
    SETTING_ROW(ByteOrderMark, TSettingType::Bool, 0),
};

#undef SETTING_ROW

template <typename T>
T& FieldOf(const TSettingRow& row)
{
    // Reads the bytes at row.nOffset as a T. T must match the row's type: int for Int, bool for
    // Bool, and char (the array's first element) for Text.
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(&AppSettings) + row.nOffset);
}

// Creates the folder, for its owner only, unless it exists already.
bool EnsureFolder(const std::string& szFolder) { return platform::CreatePrivateFolder(szFolder.c_str()); }

// "corvane/Brindle/" in the shell's folder csidl, created when missing.
bool DataFolderIn(int csidl, LPSTR szFolder)
{
    if (szFolder == nullptr)
        return false;
    char szBase[MAX_PATH] = "";
    // CSIDL_FLAG_CREATE makes the shell create the base folder when it is missing. Any result
    // other than S_OK fails, S_FALSE included.
    if (SHGetFolderPathA(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, szBase) != S_OK)
        return false;

    std::string folder = std::string(szBase) + "/corvane/";
    // The outer folder is created before the inner one, since each call makes a single level.
    if (!EnsureFolder(folder))
        return false;
    folder += "Brindle/";
    // The length check keeps the path plus its terminator within the caller's MAX_PATH bytes. A
    // path of MAX_PATH - 1 characters still fits exactly.
    if (folder.size() >= MAX_PATH || !EnsureFolder(folder))
        return false;
    std::memcpy(szFolder, folder.c_str(), folder.size() + 1);
    return true;
}

}  // namespace

void LoadSettings()
{
    // Zeroing first leaves every text field empty and terminated, and every flag false, before any
    // key is read.
    std::memset(&AppSettings, 0, sizeof AppSettings);
    for (const TSettingRow& row : kSettingRows) {
        switch (row.type) {
        case TSettingType::Int:
            FieldOf<int>(row) = AppIni.ReadInt(SETTINGS_SECTION, row.szKey, row.nDefault);
            break;
        case TSettingType::Bool:
            FieldOf<bool>(row) = AppIni.ReadBool(SETTINGS_SECTION, row.szKey, row.nDefault != 0);
            break;
        case TSettingType::Text:
            // The field's full array size is passed as the limit, so a long value is held within
            // the field, for example 8 bytes for QuoteMark.
            AppIni.ReadString(SETTINGS_SECTION, row.szKey, &FieldOf<char>(row), static_cast<int>(row.nSize), "");
            break;
        }
    }
}

void SaveSettings()
{
    for (const TSettingRow& row : kSettingRows) {
        switch (row.type) {
        case TSettingType::Int:
            AppIni.WriteInt(SETTINGS_SECTION, row.szKey, FieldOf<int>(row));
            break;
        case TSettingType::Bool:
            AppIni.WriteBool(SETTINGS_SECTION, row.szKey, FieldOf<bool>(row));
            break;
        case TSettingType::Text:
            AppIni.WriteString(SETTINGS_SECTION, row.szKey, &FieldOf<char>(row));
            break;
        }
    }
}

bool GetAppDataFolder(LPSTR szFolder) { return DataFolderIn(CSIDL_COMMON_APPDATA, szFolder); }

bool GetUserDataFolder(LPSTR szFolder) { return DataFolderIn(CSIDL_LOCAL_APPDATA, szFolder); }
