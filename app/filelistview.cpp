/*
 * Makes Qt's table view behave as a plain list by overriding some of its handlers, each of which
 * leaves the cases it does not change to QTableView. The edit and closeEditor overrides work as a
 * pair through FEdited: the first records the cell whose editor opened, the second steps from it
 * to the neighbouring row.
 */
#include "app/filelistview.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

TFileListView::TFileListView(QWidget* parent) : QTableView(parent) {
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab goes on to the next control, as from any list.
    setTabKeyNavigation(false);
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* columns = horizontalHeader();
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setHighlightSections(false);
}

void TFileListView::SetRowHeightFor(int iconSize) {
    // The minimum goes down first, so that the style's own smallest section size does not stand in
    // the way of low rows. Text 15 high with an icon of 16 gives rows of 18.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(std::max(fontMetrics().height(), iconSize) + 2);
}

QModelIndex TFileListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const int rows = model() != nullptr ? model()->rowCount() : 0;
    if ((cursorAction != MoveHome && cursorAction != MoveEnd) || rows == 0) {
        return QTableView::moveCursor(cursorAction, modifiers);
    }
    const int row = cursorAction == MoveHome ? 0 : rows - 1;
    // Without a current cell the column is -1, which becomes 0.
    return model()->index(row, std::max(currentIndex().column(), 0));
}

void TFileListView::SetEmptyText(const QString& text) {
    if (text != FEmptyText) {
        FEmptyText = text;
        viewport()->update();
    }
}

void TFileListView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (FEmptyText.isEmpty() || model() == nullptr || model()->rowCount() > 0) {
        return;
    }
    // A scroll area's contents are drawn on its viewport, so the painter opens there and not on
    // the view itself.
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const int margin = fontMetrics().height();
    painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, FEmptyText);
}

void TFileListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        emit DoubleClick();
    }
}

void TFileListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                const QList<int>& roles) {
    // The rows at the viewport's top and bottom edges bound what is passed on. With rows 40 to 69
    // on screen, a change of rows 0 to 99999 is passed on as 40 to 69, and a change of rows 0 to
    // 10 is dropped, as 40 is past 10.
    const QModelIndex firstShown = indexAt(QPoint(0, 0));
    if (!firstShown.isValid()) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    const QModelIndex lastShown = indexAt(QPoint(0, viewport()->height() - 1));
    const int first = std::max(topLeft.row(), firstShown.row());
    // No row at the bottom edge means that the rows end above it, so the model's last row is the
    // bound.
    const int last = std::min(bottomRight.row(),
                              lastShown.isValid() ? lastShown.row() : model()->rowCount() - 1);
    if (first <= last) {
        QTableView::dataChanged(topLeft.siblingAtRow(first), bottomRight.siblingAtRow(last), roles);
    }
}

bool TFileListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool editing = QTableView::edit(index, trigger, event);
    if (editing) {
        FEdited = index;
    }
    return editing;
}

void TFileListView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (hint != QAbstractItemDelegate::EditNextItem &&
        hint != QAbstractItemDelegate::EditPreviousItem) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    // NoHint closes the editor without Qt moving on by itself, which would change the selection.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    const int step = hint == QAbstractItemDelegate::EditNextItem ? 1 : -1;
    // A step past either end of the list gives an invalid index, and so does a row removed
    // meanwhile; the editing then ends.
    const QModelIndex next =
        FEdited.isValid() ? FEdited.sibling(FEdited.row() + step, FEdited.column()) : QModelIndex();
    if (next.isValid()) {
        selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
        // This goes through the override above, which records the new cell for the next step.
        edit(next);
    }
}
