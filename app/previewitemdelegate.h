#pragma once

#include <QStyledItemDelegate>

// Draws a cell whose model gives it a foreground colour in that colour also while its row
// is selected: the colour becomes the cell's highlight, under the highlighted text, where
// the style would otherwise draw the text in the highlighted text colour and lose it.
// While a cell is edited, Down keeps the edit and goes on to the next row's cell, as Tab
// does, and Up to the previous row's, as Shift+Tab does.
class TPreviewItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* editor, QEvent* event) override;
};
