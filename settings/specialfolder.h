#pragma once

#include <cstdint>
#include <string>

// The kinds of special folders that have a folder of that role here.
enum TSpecialFolderKind : std::uint8_t {
    sfDesktop = 0,
    sfPrograms = 2,
    sfStartup = 3,
    sfDocuments = 4,
    sfApplicationData = 5,
    sfFonts = 6,
    sfCache = 10,
    sfTemplates = 15,
    sfLocalApplicationData = 16,
    sfTemporary = 19,
};

// The path of one of the user's or the system's well-known folders, by kind 0 to 26:
// 0 desktop, 2 the user's application launchers, 3 programs started at logon,
// 4 documents, 5 application data (the configuration folder), 6 fonts, 10 cache,
// 15 document templates, 16 local application data, 19 the temporary folder. The other
// kinds have no folder of that role here and give the empty text. A result never ends
// with "/" (so the root folder would come back empty).
std::string GetSpecialFolder(std::uint8_t kind);

// The user's own folders beside the special ones: the home folder, and the pictures, music,
// videos and downloads folders as the desktop's user folders name them (their usual names
// under the home folder where the desktop names none). Given whether or not they exist, and
// never ending with "/" (so the root folder would come back empty).
enum class TUserFolder : std::uint8_t { Home, Pictures, Music, Videos, Downloads };

std::string GetUserFolder(TUserFolder folder);
