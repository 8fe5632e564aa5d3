// Every file below a folder, for opening a whole folder of pictures.
#pragma once

#include <string>
#include <vector>

namespace tessaro {

// Lists every file below folder (full paths, in the order the folder
// enumeration meets them; sub-folders scanned before they are counted).
// Throws std::runtime_error with "Ungültige Pfadangebe!" or
// "Ordner nicht vorhanden!". Symbolic links are listed as files, never
// followed.
void FindFiles(const std::string &folder, bool recursive, std::vector<std::string> &list);
// The scan behind FindFiles: appends to list and counts files and folders.
void ScanFolder(const std::string &folder, bool recursive, std::vector<std::string> &list, int &fileCount,
                int &folderCount);

} // namespace tessaro
