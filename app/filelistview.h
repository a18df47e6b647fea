#pragma once

#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QTableView>

// The file list's view: a table of rows of one height without a grid or row headers, so that
// a list of a million entries lays out nothing per row (a tree view keeps an item for every
// row and lays them all out after each refill). A double-click is reported wherever it lands, on a
// row or on the blank part below the rows, as it opens the focused entry either way. Qt measures
// every row of a changed range to find the part of the view to redraw, which for a preview pass
// over 100,000 entries costs ten times the pass itself; only the rows on screen need redrawing, so
// the view takes in only those. An edit that goes on to the next or the previous row edits the same
// column there and leaves the selection as it is, where Qt would select that row alone. Home and
// End go to the first and the last row, as in any list, where a table goes to the first and the
// last column of the row.
// While the list is empty, the view can say why in its empty area.
class TFileListView : public QTableView {
    Q_OBJECT

public:
    explicit TFileListView(QWidget* parent = nullptr);
    // The edit slot of the view, which the override below would hide.
    using QTableView::edit;

    // The column headers.
    QHeaderView* header() const { return horizontalHeader(); }
    // Every row as high as the text or the icon of the size, with a little room.
    void SetRowHeightFor(int iconSize);
    // The line drawn in the empty area while the list has no rows; none when empty. The
    // view is redrawn only when the line changes.
    void SetEmptyText(const QString& text);
    const QString& EmptyText() const { return FEmptyText; }

signals:
    void DoubleClick();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // The cell of the editor open last.
    QPersistentModelIndex FEdited;
    QString FEmptyText;
};
