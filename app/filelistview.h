#pragma once

#include <QTreeView>

// The file list's view. Qt measures every row of a changed range to find the part of the
// view to redraw, which for a preview pass over 100,000 entries costs ten times the pass
// itself; only the rows on screen need redrawing, so the view takes in only those.
class TFileListView : public QTreeView {
    Q_OBJECT

public:
    using QTreeView::QTreeView;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
};
