#include "app/presetsbutton.h"

#include "settings/presets.h"

#include <QAction>
#include <QFile>
#include <QMenu>

namespace {

// A preset's name as a menu item shows it: an "&" in it is a character, not an accelerator.
QString MenuText(const std::string& name) {
    return QFile::decodeName(QByteArray::fromStdString(name)).replace('&', QStringLiteral("&&"));
}

} // namespace

TPresetsButton::TPresetsButton(QWidget* parent) : QPushButton(tr("Prese&ts"), parent) {
    setObjectName(QStringLiteral("BtnPresets"));
    PopupMenuPresets = new QMenu(this);
    PopupMenuPresets->setObjectName(QStringLiteral("PopupMenuPresets"));
    PopupMenuPresets->setAccessibleName(tr("Presets"));
    FNamesEnd = PopupMenuPresets->addSeparator();
    ActSavePreset = PopupMenuPresets->addAction(tr("&Save Rules as Preset..."));
    ActSavePreset->setObjectName(QStringLiteral("ActSavePreset"));
    PopupMenuDeletePreset = PopupMenuPresets->addMenu(tr("&Delete Preset"));
    PopupMenuDeletePreset->setObjectName(QStringLiteral("PopupMenuDeletePreset"));
    PopupMenuDeletePreset->setAccessibleName(tr("Delete Preset"));
    setMenu(PopupMenuPresets);
    connect(PopupMenuPresets, &QMenu::aboutToShow, this, &TPresetsButton::FillMenus);
    connect(ActSavePreset, &QAction::triggered, this, &TPresetsButton::SaveClick);
}

// The names go above the separator, each also in the Delete submenu; without any preset a
// disabled item says so and there is nothing to delete.
void TPresetsButton::FillMenus() {
    for (QAction* item : PopupMenuPresets->actions()) {
        if (item == FNamesEnd) {
            break;
        }
        PopupMenuPresets->removeAction(item);
        item->deleteLater();
    }
    PopupMenuDeletePreset->clear();
    const std::vector<std::string> names = TPresetStore().Names();
    for (const std::string& name : names) {
        auto* item = new QAction(MenuText(name), PopupMenuPresets);
        connect(item, &QAction::triggered, this, [this, name] { emit PresetChosen(name); });
        PopupMenuPresets->insertAction(FNamesEnd, item);
        PopupMenuDeletePreset->addAction(MenuText(name), this,
                                         [this, name] { emit DeleteClick(name); });
    }
    if (names.empty()) {
        auto* none = new QAction(tr("No presets saved"), PopupMenuPresets);
        none->setEnabled(false);
        PopupMenuPresets->insertAction(FNamesEnd, none);
    }
    PopupMenuDeletePreset->menuAction()->setEnabled(!names.empty());
}
