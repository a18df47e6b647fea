#include "app/treelookcontrols.h"

#include "app/controlstate.h"
#include "app/designedcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>
#include <cstdint>

namespace {

// The row within the window's client area: under the Name and Extension boxes, beside
// "Number per folder".
constexpr int RowLeft = 8;
constexpr int RowTop = 376;
constexpr int RowWidth = 329;
constexpr int RowHeight = 24;
// The deepest level that can be typed; deeper trees are listed whole with "all".
constexpr int DeepestLevel = 999;

} // namespace

TTreeLookControls::TTreeLookControls(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TreeLookControls"));
    setGeometry(RowLeft, RowTop, RowWidth, RowHeight);
    CreateControls();
    NameControls();
    ConnectControls();
    UpdateDepthBox();
}

void TTreeLookControls::CreateControls() {
    cbIncludeSubFolders = NewCheckBox(tr("Include su&b-folders"), this, 0, 4, 150);
    edSubFolderDepth = Placed(new QSpinBox(this), 154, 1, 45, 22);
    edSubFolderDepth->setRange(0, DeepestLevel);
    edSubFolderDepth->setSpecialValueText(tr("all"));
    edSubFolderDepth->setToolTip(
        tr("Levels of sub-folders listed: 1 the folder's own sub-folders, all for every level"));
    cbListKinds = Placed(new QComboBox(this), 203, 1, 126, 21);
    // In the order of TListKinds.
    cbListKinds->addItems({tr("Files and folders"), tr("Files only"), tr("Folders only")});
    setTabOrder(cbIncludeSubFolders, edSubFolderDepth);
    setTabOrder(edSubFolderDepth, cbListKinds);
}

// Names for assistive technology where no label names a control, or where its shown value
// would stand in for its name.
void TTreeLookControls::NameControls() {
    cbIncludeSubFolders->setObjectName(QStringLiteral("cbIncludeSubFolders"));
    edSubFolderDepth->setObjectName(QStringLiteral("edSubFolderDepth"));
    cbListKinds->setObjectName(QStringLiteral("cbListKinds"));
    edSubFolderDepth->setAccessibleName(tr("Sub-folder depth"));
    cbListKinds->setAccessibleName(tr("Entries listed"));
}

void TTreeLookControls::ConnectControls() {
    connect(cbIncludeSubFolders, &QCheckBox::clicked, this, [this] {
        UpdateDepthBox();
        emit Changed();
    });
    connect(edSubFolderDepth, &QSpinBox::valueChanged, this, &TTreeLookControls::Changed);
    connect(cbListKinds, &QComboBox::activated, this, &TTreeLookControls::Changed);
}

void TTreeLookControls::UpdateDepthBox() {
    AssignEnabled(edSubFolderDepth, cbIncludeSubFolders->isChecked());
}

TTreeLook TTreeLookControls::Look() const {
    return {.Recursive = cbIncludeSubFolders->isChecked(),
            .Depth = static_cast<std::uint32_t>(edSubFolderDepth->value()),
            .Kinds = static_cast<TListKinds>(cbListKinds->currentIndex()),
            .Hidden = FHidden};
}

void TTreeLookControls::ShowLook(const TTreeLook& look) {
    const QSignalBlocker quietDepth(edSubFolderDepth);
    cbIncludeSubFolders->setChecked(look.Recursive);
    edSubFolderDepth->setValue(static_cast<int>(std::min<std::uint32_t>(look.Depth, DeepestLevel)));
    cbListKinds->setCurrentIndex(static_cast<int>(look.Kinds));
    FHidden = look.Hidden;
    UpdateDepthBox();
}

QList<QWidget*> TTreeLookControls::TabOrder() const {
    return {cbIncludeSubFolders, edSubFolderDepth, cbListKinds};
}
