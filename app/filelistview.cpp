#include "app/filelistview.h"

#include <QMouseEvent>
#include <algorithm>

void TFileListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        emit DoubleClick();
    }
}

void TFileListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                const QList<int>& roles) {
    const QModelIndex firstShown = indexAt(QPoint(0, 0));
    if (!firstShown.isValid()) {
        QTreeView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    const QModelIndex lastShown = indexAt(QPoint(0, viewport()->height() - 1));
    const int first = std::max(topLeft.row(), firstShown.row());
    const int last = std::min(bottomRight.row(),
                              lastShown.isValid() ? lastShown.row() : model()->rowCount() - 1);
    if (first <= last) {
        QTreeView::dataChanged(topLeft.siblingAtRow(first), bottomRight.siblingAtRow(last), roles);
    }
}
