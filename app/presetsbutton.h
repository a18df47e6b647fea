#pragma once

#include <QPushButton>
#include <string>

class QAction;
class QMenu;

// The Presets button of the bottom bar and its menu: each preset of the user's preset
// folder by name, then "Save Rules as Preset..." and "Delete Preset" with a submenu of the
// names. The menu lists the folder as it is each time it opens; what the user chooses is
// reported, and the window does it.
class TPresetsButton : public QPushButton {
    Q_OBJECT

public:
    explicit TPresetsButton(QWidget* parent);

    QMenu* PopupMenuPresets;
    QAction* ActSavePreset;
    QMenu* PopupMenuDeletePreset;

signals:
    void PresetChosen(const std::string& name);
    void SaveClick();
    void DeleteClick(const std::string& name);

private:
    void FillMenus();

    // Where the names of the presets go in PopupMenuPresets.
    QAction* FNamesEnd;
};
