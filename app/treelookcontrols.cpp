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

// The row within the window's client area: under the Name and Extension boxes, up to the
// Number box's column, where "Number per folder" stands.
constexpr int RowLeft = 8;
constexpr int RowTop = 376;
constexpr int RowWidth = 336;
constexpr int RowHeight = 24;
// The deepest level that can be typed; deeper trees are listed whole with "all".
constexpr int DeepestLevel = 999;
// The space between two controls, the most the check box takes and the least the depth box
// takes.
constexpr int Gap = 4;
constexpr int MostCheckWidth = 150;
constexpr int LeastDepthWidth = 45;

} // namespace

TTreeLookControls::TTreeLookControls(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TreeLookControls"));
    setGeometry(RowLeft, RowTop, RowWidth, RowHeight);
    CreateControls();
    NameControls();
    ConnectControls();
    UpdateDepthBox();
}

// The check box takes the width its caption needs (drawn narrower where it would take more
// than its most), the depth box the width of its texts, and the list of kinds the rest.
void TTreeLookControls::CreateControls() {
    cbIncludeSubFolders = NewCheckBox(tr("Include su&b-folders"), this, 0, 4, MostCheckWidth);
    cbIncludeSubFolders->resize(std::min(MostCheckWidth, cbIncludeSubFolders->sizeHint().width()),
                                cbIncludeSubFolders->height());
    edSubFolderDepth = new QSpinBox(this);
    edSubFolderDepth->setRange(0, DeepestLevel);
    edSubFolderDepth->setSpecialValueText(tr("all"));
    edSubFolderDepth->setToolTip(
        tr("Levels of sub-folders listed: 1 the folder's own sub-folders, all for every level"));
    const int depthLeft = cbIncludeSubFolders->width() + Gap;
    const int depthWidth = std::max(LeastDepthWidth, edSubFolderDepth->sizeHint().width());
    Placed(edSubFolderDepth, depthLeft, 1, depthWidth, 22);
    const int kindsLeft = depthLeft + depthWidth + Gap;
    cbListKinds = Placed(new QComboBox(this), kindsLeft, 1, RowWidth - kindsLeft, 21);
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
