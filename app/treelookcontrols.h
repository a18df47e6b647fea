#pragma once

#include "listing/treescan.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QSpinBox;

// How far the list looks below the folder and what it lists, in a row under the Name and
// Extension boxes: "Include sub-folders", the depth (1 the folder's own sub-folders, 0 shown
// as "all" for every level; usable while sub-folders are included), and the kinds of
// entries listed (files and folders, files only, folders only). Whether hidden names are
// listed is no control: the look shown keeps it. Each control carries its object name, by
// which the window's tests reach it.
class TTreeLookControls : public QWidget {
    Q_OBJECT

public:
    explicit TTreeLookControls(QWidget* parent);

    // The look the controls hold now.
    TTreeLook Look() const;
    // Puts the look into the controls; no change is raised.
    void ShowLook(const TTreeLook& look);

    // The controls in the order Tab moves through them.
    QList<QWidget*> TabOrder() const;

signals:
    // The user changed the look: ticked the box, changed the depth or chose the kinds.
    void Changed();

private:
    void CreateControls();
    void NameControls();
    void ConnectControls();
    void UpdateDepthBox();

    QCheckBox* cbIncludeSubFolders;
    QSpinBox* edSubFolderDepth;
    QComboBox* cbListKinds;
    // Kept from the look shown, as no control holds it.
    bool FHidden = false;
};
