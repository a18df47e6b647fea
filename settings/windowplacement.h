#pragma once

#include "settings/initext.h"
#include "settings/inivalues.h"

#include <optional>
#include <vector>

// Where the window was and how its list's columns were sized when it closed, kept in the
// settings file's section [Window] beside the sections of the folder and the rules:
//   Left, Top, Width, Height   the window's frame when not maximised, in pixels
//   Maximized                  1 when the window was maximised
//   Columns                    the list's column widths at the designed window width,
//                              comma-separated (Name, Preview, Size, Modified)
struct TWindowPlacement {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Maximized = false;
    std::vector<int> ColumnWidths;
};

// The placement the file keeps; none while it keeps no positive width and height (the
// first start, or a file written by hand without them). Columns that are missing, not a
// list of positive integers or of another count than columnCount give an empty list.
std::optional<TWindowPlacement> LoadWindowPlacement(const TIniValues& iniFile, int columnCount);

// Erases [Window] and writes it anew at the end of the text.
void SaveWindowPlacement(TIniText& iniText, const TWindowPlacement& placement);
