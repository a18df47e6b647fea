#include "app/previewitemdelegate.h"

#include <QBrush>

void TPreviewItemDelegate::initStyleOption(QStyleOptionViewItem* option,
                                           const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.isValid()) {
        option->palette.setBrush(QPalette::Highlight, foreground.value<QBrush>());
    }
}
