/*
 * Keeps the window's position, size, maximized state and column widths in one ini section. Loading
 * gives nothing without a usable size, whereas a bad list of widths costs only the widths. Saving
 * rewrites the section in a text in memory, which the caller has to write out.
 */
#include "settings/windowplacement.h"

#include <charconv>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view Section = "Window";

// Positive integers separated by commas, exactly count of them; else empty.
std::vector<int> ParseWidths(std::string_view text, int count) {
    std::vector<int> widths;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        // For the last item the length is npos, which takes the rest of the text.
        const std::string_view item =
            text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        int width = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), width);
        // from_chars stops at the first character that is no digit, so the end test refuses
        // "80px". Empty items, as in "120,,80", and numbers too large for an int give an error.
        // One bad item drops the whole list.
        if (error != std::errc() || end != item.data() + item.size() || width <= 0) {
            return {};
        }
        widths.push_back(width);
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    // "120,80" gives both widths for a count of 2 and none for 3, so widths saved for another
    // number of columns are not used.
    return static_cast<int>(widths.size()) == count ? widths : std::vector<int>();
}

std::string JoinWidths(const std::vector<int>& widths) {
    std::string text;
    for (const int width : widths) {
        // Each number adds at least one digit, so the text is empty only before the first. No
        // widths give an empty text, which ParseWidths reads as none.
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(width);
    }
    return text;
}

} // namespace

std::optional<TWindowPlacement> LoadWindowPlacement(const TIniValues& iniFile, int columnCount) {
    TWindowPlacement placement;
    placement.Width = iniFile.ReadInteger(Section, "Width", 0);
    placement.Height = iniFile.ReadInteger(Section, "Height", 0);
    // A missing size reads as 0 and so ends here too. Left and Top are not checked, so negative
    // positions are kept.
    if (placement.Width <= 0 || placement.Height <= 0) {
        return std::nullopt;
    }
    placement.Left = iniFile.ReadInteger(Section, "Left", 0);
    placement.Top = iniFile.ReadInteger(Section, "Top", 0);
    placement.Maximized = iniFile.ReadBool(Section, "Maximized", false);
    placement.ColumnWidths = ParseWidths(iniFile.ReadString(Section, "Columns", ""), columnCount);
    return placement;
}

void SaveWindowPlacement(TIniText& iniText, const TWindowPlacement& placement) {
    iniText.EraseSection(Section);
    iniText.SetValue(Section, "Left", std::to_string(placement.Left));
    iniText.SetValue(Section, "Top", std::to_string(placement.Top));
    iniText.SetValue(Section, "Width", std::to_string(placement.Width));
    iniText.SetValue(Section, "Height", std::to_string(placement.Height));
    iniText.SetValue(Section, "Maximized", placement.Maximized ? "1" : "0");
    iniText.SetValue(Section, "Columns", JoinWidths(placement.ColumnWidths));
}
