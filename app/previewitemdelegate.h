#pragma once

#include <QStyledItemDelegate>

// Draws a cell whose model gives it a foreground colour in that colour also while its row
// is selected: the colour becomes the cell's highlight, under the highlighted text, where
// the style would otherwise draw the text in the highlighted text colour and lose it.
class TPreviewItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
