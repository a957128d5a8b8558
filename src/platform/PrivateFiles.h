// Files and folders that hold what one person imported (the import journal keeps every
// item's earlier content) are kept from the other users of the machine. On Windows the
// user's own profile folder already restricts what lies in it, so these do nothing more.
#pragma once

namespace platform {

enum class Privacy {
    Private,    // its owner's only, as it already was or was just made
    Tightened,  // others could reach it: it is its owner's only now
    Failed,     // it is not there or could not be restricted; errno says why
};

// Creates the folder for its owner only unless it exists. False, with errno saying why,
// when it is not there and cannot be made, or when szPath names something else.
bool CreatePrivateFolder(const char* szPath);

// Creates the empty file for its owner only unless it exists; tightens an existing one like
// KeepToOwner. Failed when szPath names something other than a plain file.
Privacy MakePrivateFile(const char* szPath);

// Takes away what the group and others may do with the file or folder. Failed when szPath
// names nothing.
Privacy KeepToOwner(const char* szPath);

}  // namespace platform
